#!/usr/bin/env bash
# Builds one fuzz target with clang (libFuzzer, ASan, UBSan) from the few sources it needs
# and runs it for a bounded time on a seeded corpus.
# Usage: fuzz/run.sh SOURCE_DIR WORK_DIR SECONDS [TARGET]
#   TARGET nrbf_reader (default): the layout-record reader, seeded with the saved-stream fixtures
#   TARGET sim_line: the sim's line handling, seeded with the lines of the recorded sessions
#   TARGET store_text: the store text reader (import, paste, backups, the browser's store),
#     seeded with store texts around a saved-stream fixture, whole and without their checksum
set -euo pipefail
src=$1 work=$2 seconds=${3:-30} target=${4:-nrbf_reader}
clangxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$clangxx" ]; then
  echo "fuzz: clang++ is not installed (scripts/install-deps.sh test installs it)" >&2
  exit 1
fi
mkdir -p "$work/corpus" "$work/artifacts"
case "$target" in
  nrbf_reader)
    sources=("$src/fuzz/NrbfReaderFuzz.cpp")
    for f in NrbfReader NrbfWriter RecordCodec Base64; do sources+=("$src/game/persistence/$f.cpp"); done
    cp "$src"/tests/data/saves/*.bin "$work/corpus/"
    # Record text seeds too, so the Base64 layer is reached.
    for f in "$src"/tests/data/saves/null-grid-techs27.bin "$src"/tests/data/saves/empty.bin; do
      base64 -w0 "$f" > "$work/corpus/$(basename "$f" .bin).txt"
    done
    ;;
  sim_line)
    sources=("$src/fuzz/SimLineFuzz.cpp" "$src/app/sim/SimLine.cpp" "$src/engine/localization/Utf8.cpp")
    n=0
    while IFS= read -r line; do
      n=$((n + 1))
      printf '%s' "$line" > "$work/corpus/line$n"
    done < <(cat "$src"/tests/sim/replays/*.jsonl)
    ;;
  store_text)
    sources=("$src/fuzz/StoreTextFuzz.cpp")
    for f in StoreText LayoutCheck NrbfReader NrbfWriter RecordCodec Base64; do sources+=("$src/game/persistence/$f.cpp"); done
    python3 - "$src/tests/data/saves/null-grid-techs27.bin" "$work/corpus" <<'PY'
import base64, sys, zlib
record, corpus = open(sys.argv[1], "rb").read(), sys.argv[2]
b64 = lambda b: base64.b64encode(b).decode()
stores = {
    "values": [("float", b"MoneyCoef", "3fc00000"), ("text", b"Money", b64(b"1234.5")), ("int", b"prestidge", "2")],
    "record": [("text", b"Money", b64(b"12")), ("text", b"newData", b64(b64(record).encode()))],
    "empty": [],
}
for name, entries in stores.items():
    body = "voltmere-store 1\nentries %d\n" % len(entries)
    body += "".join("%s %s %s\n" % (kind, b64(key), value) for kind, key, value in sorted(entries, key=lambda e: e[1]))
    open("%s/%s.body" % (corpus, name), "w").write(body)
    open("%s/%s.vstore" % (corpus, name), "w").write(body + "crc32 %08x\n" % zlib.crc32(body.encode()))
PY
    ;;
  *)
    echo "fuzz: unknown target $target (nrbf_reader, sim_line, store_text)" >&2
    exit 2
    ;;
esac
"$clangxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -fsized-deallocation -DFMT_HEADER_ONLY -I"$src" "${sources[@]}" -o "$work/${target}_fuzz"
"$work/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus"
