#!/usr/bin/env bash
# Window smoke test: plays the game in a virtual X display, checks the picture is a real
# picture, clicks a HUD control with the pointer and checks the picture changed, then buys
# a wind turbine through the build menu with the pointer, sees it stand on its tile and
# sells the power it made; a second copy on the same folder is refused in a box; and closes the
# window while saves fail (once more is asked for). The pictures stay in the work folder when a
# step fails.
# usage: smoke.sh VOLTMERE DEMO   (DEMO: the front end's demo program; VOLTMERE_SMOKE_KEEP=1 keeps
# the pictures of a passing run too)
set -euo pipefail
game=$1
demo=$2
for tool in Xvfb xdotool xwininfo import identify compare convert; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (scripts/install-deps.sh test)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
passed=
full_disk=
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
  [ -n "$full_disk" ] && { sleep 0.2; umount -l "$full_disk" 2>/dev/null || true; }
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ -n "$passed" ] && [ -z "${VOLTMERE_SMOKE_KEEP:-}" ]; then rm -rf "$work"; else echo "smoke: pictures and logs kept in $work"; fi
}
trap cleanup EXIT

# A free display number: the first without a lock file.
display=97
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
# -noreset: without it the server resets when its last client leaves, and a program started
# during the reset finds no display.
Xvfb ":$display" -screen 0 720x1280x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display ":$display" >/dev/null 2>&1 && break; [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

export DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export ASAN_OPTIONS=detect_leaks=0  # system libraries keep a few allocations; leaks are not this test's subject
data="$work/data"

fail() { echo "smoke: FAIL: $*"; exit 1; }
colours() { identify -format %k "$1"; }
differ() { # pixels that differ between two pictures
  compare -metric AE "$1" "$2" null: 2>&1 || true
}
check_picture() { # a real picture has many colours, not a blank or single-colour screen
  local n
  n=$(colours "$1")
  [ "$n" -ge 200 ] || fail "$1 has only $n colours"
  echo "smoke: $1: $n colours"
}

# 0. Without a display the game says so, suggests the sim and fails (no window off screen).
nodisplay=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$work/nodisplay" 2>&1 >/dev/null) && fail "voltmere ran without a display"
echo "$nodisplay" | grep -q "voltmere sim" || fail "no display: the message does not suggest voltmere sim: $nodisplay"
echo "smoke: without a display: $(echo "$nodisplay" | grep -m1 'no display')"

# 1. The game's own screenshot after a second of real frames.
"$game" --data-dir "$data" --screenshot "$work/game.png" --after 1 2>"$work/game.log" || { cat "$work/game.log"; fail "voltmere --screenshot"; }
check_picture "$work/game.png"
[ -s "$data/window.txt" ] || fail "the window size was not remembered"

# 2. The demo scene: its own screenshot.
"$demo" --screenshot "$work/demo.png" --after 0.5 2>"$work/demo.log" || { cat "$work/demo.log"; fail "demo --screenshot"; }
check_picture "$work/demo.png"

# 3. Click a HUD control in the running game and see the picture change.
click_changes() { # program-and-args... : the control id is in $control
  local pos x y
  pos=$("$@" --print-layout "$control" 2>/dev/null) || fail "no position for $control"
  read -r x y <<<"$pos"
  "$@" 2>"$work/run.log" &
  game_pid=$!
  local wid=
  for _ in $(seq 100); do wid=$(xdotool search --name '^Voltmere$' 2>/dev/null | head -1) && [ -n "$wid" ] && break; sleep 0.1; done
  [ -n "$wid" ] || { cat "$work/run.log"; fail "no window appeared"; }
  sleep 1.5
  import -window "$wid" "$work/before.png"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 1
  import -window "$wid" "$work/after.png"
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
  game_pid=
  check_picture "$work/before.png"
  local changed
  changed=$(differ "$work/before.png" "$work/after.png")
  echo "smoke: clicking $control at $x,$y changed $changed pixels"
  [ "${changed%%.*}" -ge 2000 ] || fail "clicking $control did not change the picture"
}

# A new player's folder (with the window size): the game saved in step 1 would greet a
# returning player with the offline panel, which takes every touch until it is closed.
newplayer="$work/newplayer"
mkdir -p "$newplayer" && cp "$data/window.txt" "$newplayer/"
control=GUI.BuildMode click_changes "$game" --data-dir "$newplayer"
control=Demo.BuildMode click_changes "$demo"

# 4. Buy a wind turbine with the pointer, as a new player does, and sell its power.
. "$(dirname "$0")/build_flow.sh"
build_flow "$game" "$data"

# 5. A second copy on the same folder says in a box which process has it and ends with 2,
#    opening no game window; once the first is killed the folder starts again.
box_window() { xwininfo -root -tree | awk '/"Voltmere is already running"/ {print $1; exit}'; }
"$game" --data-dir "$data" 2>"$work/first.log" &
game_pid=$!
for _ in $(seq 100); do xwininfo -root -tree | grep -q '"Voltmere": ("voltmere"' && break; sleep 0.1; done
"$game" --data-dir "$data" 2>"$work/second.log" &
second_pid=$!
box=
for _ in $(seq 100); do box=$(box_window) && [ -n "$box" ] && break; sleep 0.1; done
# SDL's box draws with the X server's core fonts (xfonts-base); without them it shows nothing.
[ -n "$box" ] || { kill "$second_pid" 2>/dev/null; cat "$work/second.log"; fail "the second copy showed no box (xfonts-base installed?)"; }
sleep 0.3
import -window root "$work/second-copy.png"
games=$(xwininfo -root -tree | grep -c '"Voltmere": ("voltmere"' || true)
[ "$games" -eq 1 ] || fail "the second copy opened a game window too ($games game windows)"
xdotool key --window "$box" Return
code=0
wait "$second_pid" || code=$?
[ "$code" -eq 2 ] || { cat "$work/second.log"; fail "the second copy ended with $code, not 2"; }
grep -q "in use by another copy of the game (process $game_pid)" "$work/second.log" ||
  fail "the second copy did not name process $game_pid: $(cat "$work/second.log")"
echo "smoke: a second copy: $(head -1 "$work/second.log")"
kill -KILL "$game_pid"; wait "$game_pid" 2>/dev/null || true
game_pid=
"$game" --data-dir "$data" --screenshot "$work/after-kill.png" --after 0.5 2>"$work/after-kill.log" ||
  { cat "$work/after-kill.log"; fail "the game did not start after the copy holding its folder was killed"; }
echo "smoke: the folder of a killed copy starts again"
# 6. Closing the window while saves fail: once more is asked for.
. "$(dirname "$0")/close_unsaved.sh"
close_unsaved "$game" "$data"
passed=1
echo "smoke: 1 passed, 0 failed"
