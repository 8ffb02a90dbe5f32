# shellcheck shell=bash disable=SC2154  # $work and fail come from smoke.sh
# The smoke test's build flow, sourced by smoke.sh (which gives fail, $work and DISPLAY):
# BUILD, the wind turbine's card, a tap on a free tile, the confirmation's BUILD; the turbine
# must stand on the tile in the window's picture; then SELL must change the money. Every click
# holds the button as long as a player's does (150 ms), so the tile's tap is judged by real time.
#
# The menu and the confirmation panel are hidden until their turn, so their controls are not
# in --print-layout; their places come from the layout in ConstructionScene.cpp, in units of
# the 1080 × 1920 reference measured from the window's bottom centre (the canvases fit the
# reference, which a portrait window's height decides). Keep these in step with it.
readonly kMenuHeight=1240            # the building list, a strip along the foot
readonly kTurbineCard_dx=-250        # first card: column 0 of 2 cards 480 wide, 20 apart
readonly kTurbineCard_dy=935         # 1240 - (160 under the panel's top + 290 / 2)
readonly kConfirmHeight=350          # the confirmation panel: 30 up, 320 high
readonly kPlaceButton_dx=300         # its BUILD button, 230 × 190, 24 above the panel's foot
readonly kPlaceButton_dy=149

step_timeout=6   # seconds a step may take to show on a slow machine before its one retry

wid=
win_w=
win_h=

shot() { import -window "$wid" "$work/$1.png" 2>/dev/null || fail "cannot take a picture of the window ($1)"; }
region_changed() { # BASE NEW X Y W H -> differing pixels (fuzz 12 %, so the sea's shimmer counts less)
  local geo="$5x$6+$3+$4"
  convert "$work/$1.png" -crop "$geo" +repage "$work/crop_a.png"
  convert "$work/$2.png" -crop "$geo" +repage "$work/crop_b.png"
  local n
  n=$(compare -metric AE -fuzz 12% "$work/crop_a.png" "$work/crop_b.png" null: 2>&1 || true)
  echo "${n%%.*}"
}
click() { # X Y: a click of a player's length, the button held 150 ms (many frames): still a tap on the map
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 sleep 0.15 mouseup 1
}
at_unit() { # DX DY: window point DX units right of the centre, DY units above the foot
  awk -v w="$win_w" -v h="$win_h" -v dx="$1" -v dy="$2" 'BEGIN { s = h / 1920; printf "%d %d\n", w / 2 + dx * s, h - dy * s }'
}

# press_until LABEL X Y BASE NEWSHOT RX RY RW RH MIN: click, then wait until at least MIN pixels
# of the region differ from BASE; one retry of the click, then fail.
press_until() {
  local label=$1 x=$2 y=$3 base=$4 new=$5 rx=$6 ry=$7 rw=$8 rh=$9 min=${10}
  local attempt n=0
  for attempt in 1 2; do
    click "$x" "$y"
    for _ in $(seq $((step_timeout * 4))); do
      sleep 0.25
      shot "$new"
      n=$(region_changed "$base" "$new" "$rx" "$ry" "$rw" "$rh")
      [ "$n" -ge "$min" ] && { echo "smoke: $label at $x,$y: $n pixels changed"; return 0; }
    done
    echo "smoke: $label at $x,$y showed nothing after ${step_timeout} s (attempt $attempt)"
  done
  fail "$label: the region ${rw}x${rh}+${rx}+${ry} changed only $n pixels (wanted $min); see $work/$new.png"
}

# A free tile near the middle of the map view, clear of the bars, the hint strip and the panels.
pick_tile() { # GAME DATA -> "TX TY X Y"
  local game=$1 data=$2 tiles args=() pos
  tiles=$(printf '{"cmd":"frames","n":5}\n{"cmd":"map"}\n' | timeout 60 "$game" sim 2>/dev/null | tail -1 |
    grep -o '"free":\[[][0-9,-]*\]' | grep -o '\[-\?[0-9]*,-\?[0-9]*\]' | tr -d '[]' | tr ',' ' ') || true
  [ -n "$tiles" ] || fail "voltmere sim listed no free tile"
  while read -r tx ty; do args+=(--print-tile "$tx" "$ty"); done <<<"$tiles"
  pos=$(timeout 60 "$game" --data-dir "$data" "${args[@]}" 2>"$work/tiles.log" | grep -E '^(-?[0-9]+ -?[0-9]+|off)$') ||
    fail "voltmere --print-tile failed: $(tail -3 "$work/tiles.log")"
  paste -d' ' <(echo "$tiles") <(echo "$pos") | awk -v w="$win_w" -v h="$win_h" '
    $3 != "off" && $3 > 0.15 * w && $3 < 0.85 * w && $4 > 0.40 * h && $4 < 0.72 * h {
      d = ($3 - 0.5 * w) ^ 2 + ($4 - 0.55 * h) ^ 2
      if (best == "" || d < bestd) { best = $0; bestd = d }
    }
    END { if (best != "") print best }'
}

layout_of() { # LISTING ID -> "X Y"
  awk -v id="$2" '$1 == id { print $2, $3; found = 1; exit } END { exit !found }' "$1"
}

build_flow() {
  local game=$1 data=$2
  timeout 60 "$game" --data-dir "$data" --print-layout >"$work/layout.txt" 2>"$work/layout.log" || fail "voltmere --print-layout failed"
  local build sell money
  build=$(layout_of "$work/layout.txt" GUI.BuildMode) || fail "no GUI.BuildMode in the layout"
  sell=$(layout_of "$work/layout.txt" GUI.SellPower) || fail "no GUI.SellPower in the layout"
  money=$(layout_of "$work/layout.txt" GUI.moneyText) || fail "no GUI.moneyText in the layout"
  read -r win_w win_h <"$data/window.txt" || fail "no window size in $data/window.txt"

  local tile
  tile=$(pick_tile "$game" "$data")
  [ -n "$tile" ] || fail "no free tile in the middle of the view"
  local tx ty x y
  read -r tx ty x y <<<"$tile"
  echo "smoke: building on tile $tx,$ty at $x,$y of the ${win_w}x${win_h} window"

  # The runs before this one saved a game here: start again as a new player.
  rm -f "$data"/prefs.db*
  "$game" --data-dir "$data" 2>"$work/flow.log" &
  game_pid=$!
  wid=
  for _ in $(seq 100); do wid=$(xdotool search --name '^Voltmere$' 2>/dev/null | head -1) && [ -n "$wid" ] && break; sleep 0.1; done
  [ -n "$wid" ] || fail "no window appeared for the build flow"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  if [ "$WIDTH" != "$win_w" ] || [ "$HEIGHT" != "$win_h" ]; then
    fail "the window is ${WIDTH}x${HEIGHT}, not the ${win_w}x${win_h} of window.txt"
  fi
  sleep 1.5
  shot start

  local menu_top confirm_top side=$((win_h / 20))
  menu_top=$(awk -v h="$win_h" -v m="$kMenuHeight" 'BEGIN { printf "%d", h - m * h / 1920 }')
  confirm_top=$(awk -v h="$win_h" -v m="$kConfirmHeight" 'BEGIN { printf "%d", h - m * h / 1920 }')
  local menu_area=$(((win_h - menu_top) * win_w / 5)) confirm_area=$(((win_h - confirm_top) * win_w / 10))

  # shellcheck disable=SC2086,SC2046  # the positions are "X Y", split on purpose
  press_until "BUILD opens the building list" $build start menu 0 "$menu_top" "$win_w" $((win_h - menu_top)) "$menu_area"
  sleep 0.6  # the list finishes sliding in
  shot menu
  # shellcheck disable=SC2086,SC2046
  press_until "the wind turbine's card closes the list" $(at_unit $kTurbineCard_dx $kTurbineCard_dy) menu chosen \
    0 "$menu_top" "$win_w" $((win_h - menu_top)) "$menu_area"
  sleep 0.6
  shot chosen
  press_until "a tap on tile $tx,$ty shows the confirmation" "$x" "$y" chosen framed \
    0 "$confirm_top" "$win_w" $((win_h - confirm_top)) "$confirm_area"
  sleep 0.6
  shot framed
  # shellcheck disable=SC2086,SC2046
  press_until "the confirmation's BUILD closes the confirmation" $(at_unit $kPlaceButton_dx $kPlaceButton_dy) framed \
    placed 0 "$confirm_top" "$win_w" $((win_h - confirm_top)) "$confirm_area"
  sleep 0.5
  shot built
  # Against the first picture: the frame is gone with build mode, so only a building differs there.
  local turbine
  turbine=$(region_changed start built $((x - side / 2)) $((y - side / 2)) "$side" "$side")
  echo "smoke: the tile changed $turbine of $((side * side)) pixels"
  [ "$turbine" -ge $((side * side / 4)) ] || fail "no turbine stands on tile $tx,$ty: see $work/start.png and $work/built.png"

  sleep 2  # it makes power meanwhile
  shot produced
  local mx my
  read -r mx my <<<"$money"
  # shellcheck disable=SC2086,SC2046
  press_until "SELL changes the money" $sell produced sold $((mx - win_w / 10)) $((my - win_h / 50)) $((win_w / 5)) $((win_h / 25)) 20

  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
  game_pid=
  echo "smoke: the build flow passed"
}
