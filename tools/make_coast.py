#!/usr/bin/env python3
"""Writes the coast pieces assets/sprites/coast_1.svg … coast_14.svg.

Run from the repository root: python3 tools/make_coast.py
A piece is drawn centred on a tile corner and covers a quarter of each of the four tiles that
meet there. Its number says which of them are land: 1 top-left, 2 top-right, 4 bottom-left,
8 bottom-right (0 and 15 need no piece). Each piece rounds the land's corner (or fills an
inner corner with a sand curve), lays a band of shallow water along the shore and a line of
foam; the curves meet the piece's edges where the neighbouring pieces' curves do, so a
coast of any shape is one smooth line.
"""
import math
from pathlib import Path

SIZE = 64        # one tile = 64 units; the piece is one tile wide, centred on the corner
C = SIZE / 2
R = 24           # radius of a rounded corner (and of an inner curve)
SHALLOW = 14     # width of the shallow water along the shore
LIGHT = 6        # width of its light inner part
RIM = 11         # width of the beach redrawn on the land side (at least 0.42 R: an inner curve fills its corner)
WET = 2.5        # width of the wet sand at the water's edge
FOAM = 2         # distance of the foam line from the shore
STEPS = 10       # segments per quarter arc

SAND, WET_SAND = "#ecd59b", "#d9bd7a"
SHALLOW_DEEP, SHALLOW_LIGHT = "#4594de", "#6cb5ef"


def arc(cx, cy, radius, a0, a1):
    return [(cx + radius * math.cos(math.radians(a0 + (a1 - a0) * i / STEPS)),
             cy + radius * math.sin(math.radians(a0 + (a1 - a0) * i / STEPS))) for i in range(STEPS + 1)]


# The shore line moved d units out to sea, in the canonical orientations (y up), edge to edge.
def convex(d):    # land only in the bottom-left quarter
    return [(0, C + d)] + arc(C - R, C - R, R + d, 90, 0) + [(C + d, 0)]


def straight(d):  # land in the bottom half
    return [(0, C + d), (SIZE, C + d)]


def concave(d):   # sea only in the top-right quarter
    return [(C + d, SIZE)] + arc(C + R, C + R, R - d, 180, 270) + [(SIZE, C + d)]


def turned(points, quarter_turns):
    """Rotates points counter-clockwise about the centre."""
    out = []
    for x, y in points:
        for _ in range(quarter_turns % 4):
            x, y = C - (y - C), C + (x - C)
        out.append((x, y))
    return out


TL, TR, BL, BR = 1, 2, 4, 8
# Land quarter (or sea quarter, for the concave case) of each turn: 0 = bottom-left, then
# counter-clockwise. Turning the bottom-left quarter once gives the bottom-right one.
CORNERS = [BL, BR, TR, TL]


def shores(mask):
    """The shore curves of a piece: (shape, quarter turns) pairs."""
    land = [CORNERS[t] & mask != 0 for t in range(4)]
    count = sum(land)
    if count == 1:
        return [(convex, land.index(True))]
    if count == 3:
        return [(concave, (land.index(False) + 2) % 4)]
    if count == 2:
        for t in range(4):
            if land[t] and land[(t + 1) % 4]:  # two neighbours: a straight shore
                return [(straight, t)]
        return [(convex, t) for t in range(4) if land[t]]  # two opposite corners
    raise ValueError(mask)


def band(shape, turn, inner, outer):
    return turned(shape(inner), turn) + list(reversed(turned(shape(outer), turn)))


def svg_points(points):
    return " ".join(f"{x:.2f},{SIZE - y:.2f}" for x, y in points)  # y down in the file


def piece(mask):
    parts = shores(mask)
    layers = []
    for inner, outer, colour in ((0, SHALLOW, SHALLOW_DEEP), (0, LIGHT, SHALLOW_LIGHT)):
        layers += [f'<polygon points="{svg_points(band(s, t, inner, outer))}" fill="{colour}"/>' for s, t in parts]
    for inner, outer, colour in ((-RIM, 0, SAND), (-WET, 0, WET_SAND)):
        layers += [f'<polygon points="{svg_points(band(s, t, inner, outer))}" fill="{colour}"/>' for s, t in parts]
    layers += [f'<polyline points="{svg_points(turned(s(FOAM), t))}" fill="none" stroke="#ffffff" stroke-width="2" '
               f'stroke-opacity="0.75" stroke-linecap="round" stroke-linejoin="round"/>' for s, t in parts]
    body = "\n".join(layers)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">\n'
            f"{body}\n</svg>\n")


def main():
    folder = Path(__file__).resolve().parent.parent / "assets" / "sprites"
    for mask in range(1, 15):
        (folder / f"coast_{mask}.svg").write_text(piece(mask))


if __name__ == "__main__":
    main()
