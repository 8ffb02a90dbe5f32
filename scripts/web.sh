#!/usr/bin/env bash
# Builds the browser version (WebAssembly, with Debian's Emscripten) and serves it on
# localhost, printing the address. Options: --build-only, --port N; VOLTMERE_JOBS=N limits
# the parallel compiles (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=
port=8018
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) build_only=1 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "web.sh: unknown option $1 (--build-only, --port N)" >&2; exit 2 ;;
  esac
  shift
done
scripts/install-deps.sh web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S platform/web -B build/wasm -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/wasm -j"${VOLTMERE_JOBS:-$(nproc)}"
echo "web.sh: the site is in build/wasm/site"
[ -n "$build_only" ] && exit 0
exec python3 platform/web/serve.py build/wasm/site "$port"
