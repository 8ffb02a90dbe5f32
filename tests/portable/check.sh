#!/usr/bin/env bash
# The engine and the game must also build with clang 14 and libc++ 14 (the toolchain of a
# later browser build): compile every source of those layers for syntax with it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cxx=${PORTABLE_CXX:-clang++-14}
command -v "$cxx" >/dev/null || { echo "portable check: $cxx not found (apt-get install clang-14 libc++-14-dev libc++abi-14-dev)"; exit 1; }
cd "$root"
mapfile -t sources < <(find engine game platform/os platform/ads platform/analytics platform/services -name '*.cpp' | sort)
failed=0
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} sh -c \
  "$cxx -std=c++20 -stdlib=libc++ -fsyntax-only -I. -Wall -Wextra -Werror -Wno-unused-command-line-argument {} 2>&1 || echo 'FAILED: {}'" > /tmp/portable-check.$$ || true
if grep -q '^FAILED:' /tmp/portable-check.$$; then
  cat /tmp/portable-check.$$
  failed=1
fi
rm -f /tmp/portable-check.$$
[ $failed -eq 0 ] && echo "portable check: ${#sources[@]} sources compile with $cxx and libc++"
exit $failed
