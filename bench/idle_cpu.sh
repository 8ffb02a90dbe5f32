#!/usr/bin/env bash
# CPU time the window spends over 20 s of wall time under Xvfb (software renderer, dummy audio),
# with no input: the demo scene with nothing moving and with its rotors turning and smoke
# pulsing, a new game (its first screen: the map and the guide's greeting) and a game with a
# turning wind turbine.
# Prints CPU seconds and the share of one core for each. Not a test: the figures go to
# docs/engine.md.
#   bench/idle_cpu.sh GAME DEMO [SECONDS [SITE]]
# GAME is the voltmere binary, DEMO the voltmere_window_demo binary (both Release), SITE the
# web build's site folder (build/wasm/site): with it, the page in headless Chromium as well.
# GAME and DEMO given as - measure the page alone.
set -euo pipefail
game=$1 demo=$2 seconds=${3:-20}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 800))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

# CPU seconds (user + system) of a process from /proc, children excluded.
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); print ($12 + $13) / hz }' "/proc/$1/stat"
}

# Starts a program, lets it settle for 3 s, then measures it over `seconds`.
measure() {
  local label=$1
  shift
  "$@" >"$work/$label.log" 2>&1 &
  local pid=$!
  sleep 3
  local start
  start=$(cpu_seconds "$pid")
  sleep "$seconds"
  local end
  end=$(cpu_seconds "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v l="$label" -v a="$start" -v b="$end" -v s="$seconds" \
    'BEGIN { printf "%-28s %6.2f CPU s over %d s = %5.1f %% of a core\n", l, b - a, s, 100 * (b - a) / s }'
}

if [ "$game" != - ]; then
  measure "window, nothing moving" "$demo"
  measure "window, rotors and smoke" "$demo" --moving
  mkdir -p "$work/data" "$work/turbine"
  measure "window, new game" "$game" --data-dir "$work/data"
  # A game with a wind turbine built through the sim (its rotor turns; the game opens on the
  # welcome-back window over it).
  printf '%s\n' '{"cmd":"frames","n":2}' '{"cmd":"press","id":"GUI.BuildMode"}' '{"cmd":"frames","n":70}' \
    '{"cmd":"press","id":"BuildGUI.ChooseBuilding.0"}' '{"cmd":"frames","n":10}' '{"cmd":"tap","tile":[1,1]}' \
    '{"cmd":"press","id":"BuildingSystem.PlaceBuilding"}' '{"cmd":"frames","n":40}' '{"cmd":"quit"}' |
    "$game" sim --data-dir "$work/turbine" >/dev/null 2>&1
  measure "window, game with a turbine" "$game" --data-dir "$work/turbine"
fi

# The page: headless Chromium as a phone, on the web build's site (SITE, a third argument).
# CPU of all its processes, and of its GPU process alone (the GPU's share: compositing and
# painting the canvas).
site=${4:-}
[ -n "$site" ] || exit 0
python3 "$(dirname "$0")/../platform/web/serve.py" "$site" --port 0 >"$work/serve.out" 2>&1 &
server=$!
trap 'kill "$xvfb" "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/serve.out" ] && break; sleep 0.1; done
address=$(head -1 "$work/serve.out")

# CPU seconds of a process and all its descendants; the GPU process's alone as the second figure.
tree_cpu() {
  local total=0 gpu=0 pid
  for pid in $(pstree -p -T "$1" | grep -o '([0-9]*)' | tr -d '()'); do
    [ -r "/proc/$pid/stat" ] || continue
    local s
    s=$(cpu_seconds "$pid" 2>/dev/null || echo 0)
    total=$(awk -v a="$total" -v b="$s" 'BEGIN { print a + b }')
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- '--type=gpu-process'; then gpu=$s; fi
  done
  echo "$total $gpu"
}

page() {
  local label=$1 url=$2
  chromium --headless=new --no-sandbox --user-data-dir="$work/profile-$label" --window-size=412,915 \
    --autoplay-policy=no-user-gesture-required "$url" >"$work/chromium-$label.log" 2>&1 &
  local pid=$!
  sleep 30  # load, first frame, the store read, the greeting's entrance and the first ad loads
  read -r t0 g0 < <(tree_cpu "$pid")
  sleep "$seconds"
  read -r t1 g1 < <(tree_cpu "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v l="$label" -v a="$t0" -v b="$t1" -v c="$g0" -v d="$g1" -v s="$seconds" \
    'BEGIN { printf "%-28s %6.2f CPU s over %d s = %5.1f %% of a core (GPU process %4.1f %%)\n", l, b - a, s, 100 * (b - a) / s, 100 * (d - c) / s }'
}

page "page, new game" "$address"
