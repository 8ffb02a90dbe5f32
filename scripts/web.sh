#!/usr/bin/env bash
# Builds the browser version (WebAssembly, with Debian's Emscripten) into build/wasm/site, a
# folder any HTTPS static host serves as it is, and serves it, printing the address.
# Options: --build-only; --host ADDRESS (127.0.0.1 by default, 0.0.0.0 for every network),
# --port N, --cert FILE --key FILE (HTTPS, which a phone needs to install the game and play
# it offline). VOLTMERE_JOBS=N limits the parallel compiles (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=
serve=(--port 8018)
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) build_only=1 ;;
    --host|--port|--cert|--key) serve+=("$1" "${2:?$1 needs a value}"); shift ;;
    *) echo "web.sh: unknown option $1 (--build-only, --host ADDRESS, --port N, --cert FILE --key FILE)" >&2; exit 2 ;;
  esac
  shift
done
scripts/install-deps.sh web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S platform/web -B build/wasm -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/wasm -j"${VOLTMERE_JOBS:-$(nproc)}"
echo "web.sh: the site is in build/wasm/site"
[ -n "$build_only" ] && exit 0
exec python3 platform/web/serve.py build/wasm/site "${serve[@]}"
