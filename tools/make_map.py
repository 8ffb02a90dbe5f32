#!/usr/bin/env python3
"""Writes assets/map/voltmere.json, the island map, from a fixed seed.

Run from the repository root: python3 tools/make_map.py
The JSON it writes is what the game reads; this script only keeps the design reproducible.
"""
import json
import math
import random
import sys
from pathlib import Path

MIN, MAX = -60, 59
SIZE = MAX - MIN + 1
TILE = 32
SEED = 7031

# The starting island, drawn by hand so it fits the close zoom (8 tiles wide, 14 high).
# Rows run from Y = 6 down to Y = -6, columns from X = -3; s sand, g grass, T tree, M mountain.
START_ORIGIN_X, START_TOP_Y = -3, 6
START_ART = [
    "  ss    ",
    " ssgss  ",
    "ssgTgss ",
    "sggggggs",
    "sggggggs",
    "sgggggTs",
    " sggggs ",
    "sMggggs ",
    "sggggggs",
    "sggggggs",
    "ssggggTs",
    " ssgggs ",
    "  ssss  ",
]

# Islands for sale, in area order; prices rise steeply, so later islands lie further out.
# shape: ellipse radii with a wobbly coast; "ring" leaves a lagoon in the middle.
AREAS = [
    dict(area=0, name="Northpoint", cx=1, cy=15, rx=7.0, ry=4.5, wobble=0.22, lobes=2, woods=0.30, rocks=0.0),
    dict(area=1, name="Easthaven", cx=18, cy=0, rx=5.5, ry=8.0, wobble=0.24, lobes=2, woods=0.32, rocks=0.10),
    dict(area=2, name="Southreach", cx=0, cy=-17, rx=8.0, ry=5.0, wobble=0.24, lobes=2, woods=0.28, rocks=0.12),
    dict(area=3, name="Westmoor", cx=-15, cy=1, rx=5.5, ry=9.0, wobble=0.26, lobes=2, woods=0.35, rocks=0.16),
    dict(area=4, name="Cinder Bay", cx=23, cy=22, rx=8.5, ry=7.0, wobble=0.26, lobes=3, woods=0.25, rocks=0.22),
    dict(area=5, name="Fenwold", cx=-22, cy=-22, rx=8.5, ry=8.0, wobble=0.26, lobes=3, woods=0.30, rocks=0.14),
    dict(area=6, name="Saltcrag", cx=24, cy=-25, rx=9.5, ry=8.5, wobble=0.26, lobes=3, woods=0.22, rocks=0.28),
    dict(area=7, name="Highfold", cx=-26, cy=24, rx=9.5, ry=9.0, wobble=0.26, lobes=3, woods=0.30, rocks=0.30),
    dict(area=8, name="Stormring", cx=1, cy=42, rx=12.0, ry=8.5, wobble=0.12, lobes=0, woods=0.12, rocks=0.20,
         ring=0.55),
]

# Little sand islets that belong to no area, each moved to the nearest spot with room round it;
# the dragon sits on the first.
ISLETS = [(9, 8, 1.5, 1.3), (-11, -9, 1.5, 1.4), (33, 5, 1.8, 1.5), (-34, -3, 1.6, 1.9),
          (11, -39, 1.9, 1.5), (-5, 28, 1.5, 1.4), (38, 37, 1.7, 1.5), (-38, 43, 1.5, 1.7)]
OCTOPUS = (6, -4)

# Sea routes of the ship: crossroads on sea tiles and the roads between them.
CROSSROADS = {
    1: (-5, 8), 2: (6, 9), 3: (6, -8), 4: (-2, -10), 24: (-5, 0),     # round the starting island
    5: (9, 24), 6: (-9, 14), 7: (12, 10), 20: (0, 28), 15: (-13, 38),  # north
    14: (15, 36), 19: (40, 28), 22: (37, 15), 16: (30, 12), 8: (28, 1),  # north-east and east
    9: (12, -12), 23: (28, -12), 17: (36, -14),                         # south-east
    11: (-10, -13), 21: (-10, -24), 10: (0, -27), 18: (4, -36),         # south
    12: (-26, -9), 13: (-30, 10),                                        # west
}
ROADS = [(1, 2), (2, 3), (3, 4), (4, 24), (24, 1), (1, 6), (2, 7), (7, 5), (6, 13), (5, 20), (20, 15),
         (5, 14), (14, 19), (19, 22), (22, 16), (7, 16), (16, 8), (3, 9), (9, 23), (23, 8), (23, 17),
         (10, 18), (4, 11), (11, 21), (21, 10), (11, 12), (12, 13)]
LAGOON_MIN = 12  # smaller enclosed pools are filled in as land

SHIP = dict(currentPoint=2, previousPoint=1, speed=38.0)


def tiles():
    for y in range(MAX, MIN - 1, -1):
        for x in range(MIN, MAX + 1):
            yield x, y


class Noise:
    """Smooth value noise on a lattice, seeded, so forests and ridges come in clumps."""

    def __init__(self, rng, cell):
        self.cell = cell
        self.values = {}
        self.rng = random.Random(rng.random())

    def lattice(self, i, j):
        if (i, j) not in self.values:
            self.values[(i, j)] = random.Random(hash((i, j, self.rng.random()))).random()
        return self.values[(i, j)]

    def __call__(self, x, y):
        fx, fy = x / self.cell, y / self.cell
        i, j = math.floor(fx), math.floor(fy)
        tx, ty = fx - i, fy - j
        sx, sy = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = self.lattice(i, j) + (self.lattice(i + 1, j) - self.lattice(i, j)) * sx
        b = self.lattice(i, j + 1) + (self.lattice(i + 1, j + 1) - self.lattice(i, j + 1)) * sx
        return a + (b - a) * sy


def coast(rng, wobble):
    """A random radius multiplier by angle: a sum of a few waves."""
    waves = [(k, rng.uniform(0.4, 1.0) * wobble / k ** 0.5, rng.uniform(0, 2 * math.pi)) for k in range(2, 7)]
    return lambda theta: 1.0 + sum(a * math.sin(k * theta + p) for k, a, p in waves)


def blob(rng, cx, cy, rx, ry, wobble, ring=0.0, lobes=0):
    """An island: a wobbly ellipse with a few smaller lobes grown on it; a ring leaves a lagoon."""
    parts = [(cx, cy, rx, ry)]
    for _ in range(lobes):
        angle, scale = rng.uniform(0, 2 * math.pi), rng.uniform(0.4, 0.6)
        parts.append((cx + 0.75 * rx * math.cos(angle), cy + 0.75 * ry * math.sin(angle), rx * scale, ry * scale))
    shapes = [(part, coast(rng, wobble)) for part in parts]
    inner = coast(rng, wobble * 1.5)
    grain = Noise(rng, 1.7)
    out = set()
    for x, y in tiles():
        rough = 0.22 * (grain(x, y) - 0.5)
        for n, ((px, py, prx, pry), radius) in enumerate(shapes):
            dx, dy = (x - px) / prx, (y - py) / pry
            r, theta = math.hypot(dx, dy), math.atan2(dy, dx)
            if r < radius(theta) + rough and (n > 0 or r >= ring * inner(theta) + rough):
                out.add((x, y))
                break
    out |= enclosed_water(out, LAGOON_MIN)
    if ring:  # lobes must not fill the lagoon
        out = {(x, y) for x, y in out
               if math.hypot((x - cx) / rx, (y - cy) / ry) >= ring * inner(math.atan2((y - cy) / ry, (x - cx) / rx))}
    return out


def enclosed_water(land, keep_from):
    """Pools of sea cut off from the open sea, except those of at least keep_from tiles."""
    open_sea, todo = set(), [(MIN, MIN)]
    while todo:
        t = todo.pop()
        if t in open_sea or t in land or not (MIN <= t[0] <= MAX and MIN <= t[1] <= MAX):
            continue
        open_sea.add(t)
        x, y = t
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    pools, seen = set(), set()
    for t in tiles():
        if t in land or t in open_sea or t in seen:
            continue
        pool, todo = set(), [t]
        while todo:
            u = todo.pop()
            if u in pool or u in land or u in open_sea:
                continue
            pool.add(u)
            todo += [(u[0] + 1, u[1]), (u[0] - 1, u[1]), (u[0], u[1] + 1), (u[0], u[1] - 1)]
        seen |= pool
        if len(pool) < keep_from:
            pools |= pool
    return pools


def touches(cells, others, gap):
    return any((x + dx, y + dy) in others for x, y in cells
               for dx in range(-gap, gap + 1) for dy in range(-gap, gap + 1))


def build():
    rng = random.Random(SEED)
    land, region, obstacle = {}, {}, {}

    for row, line in enumerate(START_ART):
        for col, ch in enumerate(line):
            if ch == " ":
                continue
            t = (START_ORIGIN_X + col, START_TOP_Y - row)
            land[t] = "s" if ch == "s" else "g"
            region[t] = "S"
            if ch in "TM":
                obstacle[t] = ch

    for design in AREAS:
        cells = blob(rng, design["cx"], design["cy"], design["rx"], design["ry"], design["wobble"],
                     design.get("ring", 0.0), design["lobes"])
        if touches(cells, land, 2):
            sys.exit(f"area {design['area']} comes within two tiles of other land")
        for t in cells:
            land[t] = "g"
            region[t] = str(design["area"])
    boxes = [cover_box([t for t, r in region.items() if r == str(design["area"])]) for design in AREAS]
    islets = []
    for cx, cy, rx, ry in ISLETS:
        cells = place_islet(rng, cx, cy, rx, ry, land, boxes)
        islets.append(cells)
        for t in cells:
            land[t] = "s"

    # A ring of sand wherever land meets the sea.
    for (x, y), kind in list(land.items()):
        if kind == "g" and region[(x, y)] != "S":
            if any((x + dx, y + dy) not in land for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                land[(x, y)] = "s"

    woods, ridges = Noise(rng, 3.0), Noise(rng, 4.5)
    for design in AREAS:
        a = str(design["area"])
        for t in sorted(t for t, r in region.items() if r == a and land[t] == "g"):
            if ridges(*t) > 1.0 - design["rocks"] * 1.3 and rng.random() < 0.8:
                obstacle[t] = "M"
            elif woods(*t) > 1.0 - design["woods"] * 1.3 and rng.random() < 0.85:
                obstacle[t] = "T"
    dragon = min(islets[0], key=lambda t: (t[0] - ISLETS[0][0]) ** 2 + (t[1] - ISLETS[0][1]) ** 2)
    return land, region, obstacle, dragon


def place_islet(rng, cx, cy, rx, ry, land, boxes):
    """The islet nearest its wanted spot that keeps two tiles of sea round it."""
    shape = {(x - cx, y - cy) for x, y in blob(rng, cx, cy, rx, ry, 0.15)}
    offsets = sorted(((dx, dy) for dx in range(-5, 6) for dy in range(-5, 6)), key=lambda d: d[0] ** 2 + d[1] ** 2)
    for dx, dy in offsets:
        cells = {(x + cx + dx, y + cy + dy) for x, y in shape}
        if not touches(cells, land, 2) and not any(in_box(t, box) for t in cells for box in boxes):
            return cells
    sys.exit(f"no room for the islet near {(cx, cy)}")


def cover_box(cells):
    """The rectangle round an island plus one tile of sea."""
    xs, ys = [x for x, _ in cells], [y for _, y in cells]
    return max(min(xs) - 1, MIN), max(min(ys) - 1, MIN), min(max(xs) + 1, MAX), min(max(ys) + 1, MAX)


def in_box(t, box):
    return box[0] <= t[0] <= box[2] and box[1] <= t[1] <= box[3]


def covers_for(cells, land, region, area):
    """The island's cover; it must hide no other land."""
    box = cover_box(cells)
    inside = [(x, y) for x in range(box[0], box[2] + 1) for y in range(box[1], box[3] + 1)]
    hidden = sorted({region.get(t, "islet") for t in inside if t in land and region.get(t) != area})
    if hidden:
        sys.exit(f"area {area}: its cover {box} would hide land of {hidden}; move the island")
    return [box]


def centre_tile(cells, obstacle):
    cx = sum(x for x, _ in cells) / len(cells)
    cy = sum(y for _, y in cells) / len(cells)
    free = [t for t in cells if t not in obstacle]
    return min(free, key=lambda t: (t[0] - cx) ** 2 + (t[1] - cy) ** 2)


def check_routes(land):
    for a, b in ROADS:
        (ax, ay), (bx, by) = CROSSROADS[a], CROSSROADS[b]
        steps = 4 * max(abs(bx - ax), abs(by - ay))
        for k in range(steps + 1):
            x = (ax - 0.5) * TILE + (bx - ax) * TILE * k / steps
            y = (ay - 0.5) * TILE + (by - ay) * TILE * k / steps
            t = (math.floor(x / TILE) + 1, math.floor(y / TILE) + 1)
            if t in land:
                sys.exit(f"road {a}-{b} runs over land at {t}")


def rows(fn):
    return ["".join(fn((x, y)) for x in range(MIN, MAX + 1)) for y in range(MAX, MIN - 1, -1)]


def main():
    land, region, obstacle, dragon = build()
    check_routes(land)
    if OCTOPUS in land:
        sys.exit("the octopus must swim in the sea")

    order = ["S"] + [str(n) for n in range(9)]
    buildable = sorted((t for t, k in land.items() if k == "g" and t not in obstacle),
                       key=lambda t: (order.index(region[t]), -t[1], t[0]))
    areas = []
    for design in AREAS:
        a = str(design["area"])
        cells = [t for t, r in region.items() if r == a]
        areas.append(dict(area=design["area"], name=design["name"],
                          covers=[dict(min=[b[0], b[1]], max=[b[2], b[3]])
                                  for b in covers_for(cells, land, region, a)],
                          button=list(centre_tile(cells, obstacle))))

    # The camera may pan over every island and every sea route.
    xs = [x for x, _ in land] + [x for x, _ in CROSSROADS.values()]
    ys = [y for _, y in land] + [y for _, y in CROSSROADS.values()]
    doc = {
        "version": 1,
        "terrain": rows(lambda t: land.get(t, ".")),
        "regions": rows(lambda t: region.get(t, ".")),
        "obstacles": rows(lambda t: obstacle.get(t, ".")),
        "buildable": [list(t) for t in buildable],
        "areas": areas,
        "crossroads": [dict(id=i, position=[(x * TILE - TILE // 2) * 1.0, (y * TILE - TILE // 2) * 1.0])
                       for i, (x, y) in CROSSROADS.items()],
        "roads": [dict(id=n + 1, cross1=a, cross2=b) for n, (a, b) in enumerate(ROADS)],
        "ship": SHIP,
        "octopus": list(OCTOPUS),
        "dragon": list(dragon),
        "camera": dict(start=[16.0, 0.0],
                       panMin=[(min(xs) - 1) * TILE * 1.0, (min(ys) - 1) * TILE * 1.0],
                       panMax=[max(xs) * TILE * 1.0, max(ys) * TILE * 1.0]),
    }
    out = Path(__file__).resolve().parent.parent / "assets" / "map" / "voltmere.json"
    out.write_text(layout(doc))
    counts = {r: sum(1 for t in buildable if region[t] == r) for r in order}
    print(f"wrote {out}: {len(buildable)} buildable tiles {counts}, {len(obstacle)} obstacles")


def layout(doc):
    """JSON with one grid row, one area, one crossroad or road, or ten tiles per line: it reads like a map."""
    def one(value):
        return json.dumps(value, separators=(", ", ": "))

    parts = []
    for key, value in doc.items():
        if key in ("terrain", "regions", "obstacles", "areas", "crossroads", "roads"):
            body = ",\n".join("    " + one(v) for v in value)
            parts.append(f'  "{key}": [\n{body}\n  ]')
        elif key == "buildable":
            lines = [", ".join(one(t) for t in value[i:i + 10]) for i in range(0, len(value), 10)]
            parts.append(f'  "{key}": [\n' + ",\n".join("    " + line for line in lines) + "\n  ]")
        else:
            parts.append(f'  "{key}": {one(value)}')
    return "{\n" + ",\n".join(parts) + "\n}\n"


if __name__ == "__main__":
    main()
