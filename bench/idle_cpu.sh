#!/usr/bin/env bash
# CPU time the window spends over 20 s of wall time under Xvfb (software renderer, dummy audio),
# with no input: the demo scene with nothing moving and with its rotors turning and smoke
# pulsing, and a new game (its first screen: the map and the guide's greeting).
# Prints CPU seconds and the share of one core for each. Not a test: the figures go to
# docs/engine.md.
#   bench/idle_cpu.sh GAME DEMO [SECONDS]
# GAME is the voltmere binary, DEMO the voltmere_window_demo binary (both Release).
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

measure "window, nothing moving" "$demo"
measure "window, rotors and smoke" "$demo" --moving
mkdir -p "$work/data"
measure "window, new game" "$game" --data-dir "$work/data"
