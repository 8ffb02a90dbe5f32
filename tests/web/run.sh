#!/usr/bin/env bash
# The browser test: builds the web version (incremental), installs the test's npm packages
# from package-lock.json, and plays the game in Debian's headless Chromium as a phone, from
# localhost and from an HTTPS host under a sub-path.
# VOLTMERE_WEB_KEEP=1 keeps the screenshots of a passing run too (they stay when it fails).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
for tool in em++ node npm chromium python3 openssl brotli; do
  command -v "$tool" >/dev/null || { echo "web test: $tool is missing (scripts/install-deps.sh test)"; exit 1; }
done
"$root/scripts/web.sh" --build-only >"${TMPDIR:-/tmp}/voltmere-web-build.$$.log" 2>&1 ||
  { tail -40 "${TMPDIR:-/tmp}/voltmere-web-build.$$.log"; rm -f "${TMPDIR:-/tmp}/voltmere-web-build.$$.log"; echo "web test: the build failed"; exit 1; }
rm -f "${TMPDIR:-/tmp}/voltmere-web-build.$$.log"
# The packages are reinstalled only when the lock file changed since the last install.
stamp="$here/node_modules/.voltmere-lock"
if ! cmp -s "$here/package-lock.json" "$stamp" 2>/dev/null; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$stamp"
fi
# $1: the desktop program, for the cloud save's part (its server and a sim as the other device).
exec node "$here/phone_test.mjs" "$root/build/wasm/site" ${1:+"$1"}
