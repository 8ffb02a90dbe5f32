#!/usr/bin/env bash
# Builds the layout-record reader fuzz target with clang (libFuzzer, ASan, UBSan) from the
# persistence codec sources alone and runs it for a bounded time on a corpus seeded with the
# saved-stream fixtures. Usage: fuzz/run.sh SOURCE_DIR WORK_DIR SECONDS
set -euo pipefail
src=$1 work=$2 seconds=${3:-30}
clangxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$clangxx" ]; then
  echo "fuzz: clang++ is not installed (scripts/install-deps.sh test installs it)" >&2
  exit 1
fi
mkdir -p "$work/corpus" "$work/artifacts"
codec=(NrbfReader NrbfWriter RecordCodec Base64)
sources=("$src/fuzz/NrbfReaderFuzz.cpp")
for f in "${codec[@]}"; do sources+=("$src/game/persistence/$f.cpp"); done
"$clangxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src" "${sources[@]}" -o "$work/nrbf_reader_fuzz"
cp "$src"/tests/data/saves/*.bin "$work/corpus/"
# Record text seeds too, so the Base64 layer is reached.
for f in "$src"/tests/data/saves/null-grid-techs27.bin "$src"/tests/data/saves/empty.bin; do
  base64 -w0 "$f" > "$work/corpus/$(basename "$f" .bin).txt"
done
"$work/nrbf_reader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus"
