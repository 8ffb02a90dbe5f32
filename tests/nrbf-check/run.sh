#!/usr/bin/env bash
# Checks our layout-record streams against .NET's BinaryFormatter (mono) both ways:
# streams mono writes must decode to the records mono printed; records we encode must be read
# by mono into the same records, and where both sides build the same list, byte for byte.
# Usage: tests/nrbf-check/run.sh VOLTMERE_BINARY WORK_DIR
set -euo pipefail
voltmere=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in mcs mono python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "nrbf-check: FAILED: $tool is not installed (scripts/install-deps.sh test installs it)" >&2
    exit 1
  fi
done
mkdir -p "$work"
mcs -nologo -warnaserror -out:"$work/Assembly-CSharp.exe" "$here/NrbfCheck.cs"
checker=(mono "$work/Assembly-CSharp.exe")
"${checker[@]}" write "$work/cases"

same_record() {  # the two JSON files hold the same record
  python3 -c 'import json,sys; sys.exit(0 if json.load(open(sys.argv[1])) == json.load(open(sys.argv[2])) else 1)' "$1" "$2"
}

failures=0
fail() { echo "nrbf-check: FAILED: $*" >&2; failures=$((failures + 1)); }
for json in "$work"/cases/*.json; do
  name=$(basename "$json" .json)
  stream="$work/cases/$name.bin"
  "$voltmere" save record decode "$stream" > "$work/$name.ours.json" || { fail "$name: our reader refused mono's stream"; continue; }
  same_record "$json" "$work/$name.ours.json" || fail "$name: our reader gives another record than mono wrote"
  "$voltmere" save record encode "$json" > "$work/$name.ours.b64" || { fail "$name: our writer refused the record"; continue; }
  "${checker[@]}" read "$work/$name.ours.b64" > "$work/$name.mono.json" || { fail "$name: mono cannot read our stream"; continue; }
  same_record "$json" "$work/$name.mono.json" || fail "$name: mono reads another record from our stream"
  case $name in
    legacy-shape|spare-capacity) ;;  # other class shapes or list capacity: same record, other bytes
    *) base64 -d "$work/$name.ours.b64" | cmp -s - "$stream" || fail "$name: our stream differs from mono's bytes" ;;
  esac
  echo "nrbf-check: $name ok"
done
[ "$failures" -eq 0 ]
