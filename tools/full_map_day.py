#!/usr/bin/env python3
"""A day of a full map, headless: every one of the 14,400 tiles built with the production bench's
working mix, then `voltmere sim` advances 86,400 seconds. Prints the wall time.

    tools/full_map_day.py [--voltmere build/release/voltmere] [--seconds 86400] [--keep DIR]

The save is made through the save tool as a player's would be: a new game, its store exported,
the layout record's building list replaced, the store imported.
"""
import argparse
import base64
import json
import pathlib
import subprocess
import sys
import tempfile
import time
import zlib

# Along every row, by column: burner, medium generator, office, solar panel, small generator,
# battery (bench/production_bench.cpp): each plant has exactly one generator beside it.
PATTERN = [10, 14, 1, 21, 13, 8]
MIN_TILE, MAX_TILE = -60, 59


def run(voltmere, *args, stdin=None):
    result = subprocess.run([voltmere, *args], input=stdin, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def full_map():
    return [{"buildingType": PATTERN[(x - MIN_TILE) % 6], "lifetime": 1e9, "x": x, "y": y}
            for y in range(MIN_TILE, MAX_TILE + 1) for x in range(MIN_TILE, MAX_TILE + 1)]


def store_with_layout(store_text, record_text):
    lines = store_text.strip("\n").split("\n")
    entries = []
    for line in lines[2:-1]:
        kind, key, value = line.split(" ")
        if base64.b64decode(key) == b"newData":
            value = base64.b64encode(record_text.encode()).decode()
        entries.append(f"{kind} {key} {value}")
    body = "\n".join([lines[0], f"entries {len(entries)}", *entries]) + "\n"
    return body + "crc32 %08X\n" % (zlib.crc32(body.encode()) & 0xFFFFFFFF)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--voltmere", default="build/release/voltmere")
    parser.add_argument("--seconds", type=float, default=86400)
    parser.add_argument("--keep", help="data folder to use and keep (default: a temporary one)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(args.keep or scratch)
        data = str(folder / "data")
        run(args.voltmere, "sim", "--data-dir", data, stdin='{"cmd":"frames","n":5}\n{"cmd":"quit"}\n')
        store = run(args.voltmere, "save", "export", "--data-dir", data)
        record_file = folder / "record.txt"
        for line in store.split("\n")[2:]:
            parts = line.split(" ")
            if len(parts) == 3 and base64.b64decode(parts[1]) == b"newData":
                record_file.write_bytes(base64.b64decode(parts[2]))
        record = json.loads(run(args.voltmere, "save", "record", "decode", str(record_file)))
        record["buildingsSerializable"] = full_map()
        json_file = folder / "record.json"
        json_file.write_text(json.dumps(record))
        record_text = run(args.voltmere, "save", "record", "encode", str(json_file)).strip()
        store_file = folder / "store.txt"
        store_file.write_text(store_with_layout(store, record_text))
        run(args.voltmere, "save", "import", str(store_file), "--data-dir", data)

        script = '{"cmd":"frames","n":2}\n{"cmd":"advance","seconds":%s}\n{"cmd":"state"}\n{"cmd":"quit"}\n' % args.seconds
        start = time.monotonic()
        answers = run(args.voltmere, "sim", "--data-dir", data, stdin=script).strip().split("\n")
        wall = time.monotonic() - start
        state = json.loads(answers[2])
        working = sum(1 for b in state.get("buildings", []))
        print(json.dumps({"seconds": args.seconds, "wall_seconds": round(wall, 2), "buildings": working,
                          "advance": json.loads(answers[1])}))


if __name__ == "__main__":
    main()
