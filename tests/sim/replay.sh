#!/usr/bin/env bash
# Replays a recorded sim session and fails at the first answer that differs from the
# recording. Usage: replay.sh VOLTMERE SCRIPT.jsonl   (UPDATE=1 rewrites the recording)
set -euo pipefail
voltmere=$1 script=$2
expected=${script%.jsonl}.expected
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$voltmere" sim --seed 7 --script "$script" > "$actual" 2>/dev/null
if [ "${UPDATE:-0}" = 1 ]; then
  cp "$actual" "$expected"
  echo "replay: wrote $expected"
  exit 0
fi
if ! diff -u "$expected" "$actual" > /dev/null; then
  line=$(diff "$expected" "$actual" | head -1 | sed 's/[^0-9].*//' || true)
  echo "replay: $(basename "$script") diverged at answer $line"
  diff -u "$expected" "$actual" | head -40
  exit 1
fi
echo "replay: $(basename "$script"): $(wc -l < "$expected") answers as recorded"
