#!/usr/bin/env bash
# Installs what the tests need, builds everything with sanitizers and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --preset ci -j"$(nproc)" --timeout 600
