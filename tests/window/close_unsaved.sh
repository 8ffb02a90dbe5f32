# shellcheck shell=bash disable=SC2154  # $work, $game_pid and fail come from smoke.sh
# The smoke test's close while saves fail, sourced by smoke.sh: the game plays on a disk of its
# own (a small tmpfs, mounted as root; without one the step is skipped) that fills while it
# runs. The first close (SIGTERM, which SDL turns into the window's close) keeps the game and
# says why; the second one closes it.
close_unsaved() { # GAME DATA: DATA holds the window size to start from
  local disk="$work/full-disk" wid= log="$work/close-unsaved.log"
  mkdir -p "$disk"
  if ! mount -t tmpfs -o size=3m tmpfs "$disk" 2>/dev/null; then
    echo "smoke: closing while saves fail: SKIPPED (no tmpfs could be mounted; it needs root)"
    return
  fi
  full_disk=$disk  # unmounted by the smoke test's cleanup if a step fails
  mkdir -p "$disk/data" && cp "$2/window.txt" "$disk/data/"
  "$1" --data-dir "$disk/data" 2>"$log" &
  game_pid=$!
  for _ in $(seq 100); do wid=$(xdotool search --name '^Voltmere$' 2>/dev/null | head -1) && [ -n "$wid" ] && break; sleep 0.1; done
  [ -n "$wid" ] || { cat "$log"; fail "no window appeared on the small disk"; }
  sleep 2  # the store is open
  dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
  kill -TERM "$game_pid"
  sleep 1.5
  kill -0 "$game_pid" 2>/dev/null || fail "the first close while saves fail closed the game (see $log)"
  grep -q "the latest progress is not saved" "$log" || fail "the first close while saves fail did not say why (see $log)"
  import -window "$wid" "$work/close-unsaved.png" 2>/dev/null || true
  kill -TERM "$game_pid"
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the second close while saves fail did not close the game"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  umount "$disk" && full_disk=
  echo "smoke: closing while saves fail: the first close kept the game and said why, the second closed it"
}
