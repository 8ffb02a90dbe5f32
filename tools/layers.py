#!/usr/bin/env python3
"""The include links between the folders of game/, and whether they keep to the layer order.

    tools/layers.py                     the figures: links, pairs that include each other both
                                        ways, and the fewest links any order leaves running up
    tools/layers.py --order a,b+c,d     the same, and each #include that runs against the order
                                        (bottom layer first; b+c: two folders of one layer);
                                        exit status 1 when there is one

The build passes the order its layer libraries are made in (CMakeLists.txt), so the check
and the libraries cannot disagree.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"game/([^/"]+)/([^"]+)"')


def folders(game_dir):
    return sorted(d for d in os.listdir(game_dir) if os.path.isdir(os.path.join(game_dir, d)))


def include_lines(game_dir):
    """(from folder, file, line number, to folder, header) for every include across folders."""
    found = []
    for folder in folders(game_dir):
        for dirpath, _, files in os.walk(os.path.join(game_dir, folder)):
            for name in sorted(files):
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) != folder:
                            rel = os.path.relpath(path, os.path.dirname(game_dir))
                            found.append((folder, rel, number, m.group(1), m.group(2)))
    return found


def fewest_against(names, links):
    """The fewest links left running upwards by the best order of the folders (exact, by
    subsets: ten folders are 1024 of them)."""
    index = {n: i for i, n in enumerate(names)}
    into = [0] * len(names)  # per folder: the folders that include it, as a bit set
    for a, b in links:
        into[index[b]] |= 1 << index[a]
    best = [None] * (1 << len(names))
    best[0] = 0
    for placed in range(1 << len(names)):
        if best[placed] is None:
            continue
        for v in range(len(names)):
            if placed >> v & 1:
                continue
            # v goes above everything placed: each placed folder that includes v runs up.
            cost = best[placed] + bin(into[v] & placed).count("1")
            nxt = placed | 1 << v
            if best[nxt] is None or cost < best[nxt]:
                best[nxt] = cost
    return best[-1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "game"))
    parser.add_argument("--order", help="layers bottom first, comma separated; + joins folders")
    args = parser.parse_args()

    names = folders(args.game)
    lines = include_lines(args.game)
    links = sorted({(a, b) for a, _, _, b, _ in lines})
    both = sorted((a, b) for a, b in links if a < b and (b, a) in links)
    pairs = len(names) * (len(names) - 1) // 2
    print(f"{len(names)} folders, {len(links)} folder-to-folder links, "
          f"{len(both)} of {pairs} pairs include each other both ways, "
          f"the best order leaves {fewest_against(names, links)} links running up")
    for a, b in both:
        print(f"  both ways: {a} <-> {b}")
    if not args.order:
        return 0

    layer = {}
    for level, group in enumerate(args.order.split(",")):
        for folder in group.split("+"):
            layer[folder] = level
    unplaced = [n for n in names if n not in layer]
    if unplaced:
        print(f"folders in no layer: {', '.join(unplaced)} (add them to the order in CMakeLists.txt)")
        return 1
    up = [l for l in lines if layer[l[0]] < layer[l[3]]]
    up_links = sorted({(l[0], l[3]) for l in up})
    print(f"against the order: {len(up_links)} links, {len(up)} include lines")
    for a, path, number, b, header in up:
        print(f"{path}:{number}: includes game/{b}/{header}, a layer above {a}")
    return 1 if up else 0


if __name__ == "__main__":
    sys.exit(main())
