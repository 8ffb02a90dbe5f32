#!/usr/bin/env bash
# Installs the Debian 12 packages Voltmere needs. "play" for the game, "web" for the browser
# build, "test" adds the test tools (and the browser build's, for the browser test).
set -euo pipefail
what=${1:-play}

packages=(build-essential cmake pkg-config libfmt-dev nlohmann-json3-dev libsqlite3-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev libharfbuzz-dev libcurl4-openssl-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk xdg-utils
  libcpp-httplib-dev libssl-dev libpq-dev)
web=(emscripten nodejs chromium python3 brotli cmake libfmt-dev nlohmann-json3-dev fonts-dejavu-core fonts-noto-core)
# npm comes with some builds of nodejs; Debian's own nodejs needs its npm package.
command -v npm >/dev/null || web+=(npm)
if [ "$what" = web ]; then
  packages=("${web[@]}")
fi
if [ "$what" = test ]; then
  packages+=("${web[@]}")
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils xfonts-base xdotool imagemagick
    mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil clang libclang-rt-14-dev
    libc++-14-dev libc++abi-14-dev
    python3 openssl locales postgresql-15)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The number tests switch to a comma-decimal locale to show saves never depend on it.
need_locale=no
if [ "$what" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  need_locale=yes
fi
[ ${#missing[@]} -eq 0 ] && [ "$need_locale" = no ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]} de_DE.UTF-8" >&2; exit 1; }
  as_root=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if [ "$need_locale" = yes ]; then
  echo "install-deps: generating the de_DE.UTF-8 locale"
  "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
