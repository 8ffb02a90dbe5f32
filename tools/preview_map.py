#!/usr/bin/env python3
"""Draws a preview of a map file: python3 tools/preview_map.py [map.json] [out.png]

Writes a PPM and turns it into PNG with ImageMagick's convert. Covers are outlined in white,
unlock buttons are white dots, sea routes red, the octopus violet, the dragon orange, and the
close-zoom view at the camera start a yellow frame.
"""
import json
import math
import subprocess
import sys
from pathlib import Path

MIN, SIZE, TILE, PX = -60, 120, 32, 6
CLOSE_HALF_HEIGHT = 231.26
ASPECT = 9 / 16

COLOURS = {".": (38, 104, 168), "s": (232, 214, 150), "g": (110, 178, 84)}
TREE, MOUNTAIN = (34, 96, 44), (128, 120, 112)


class Canvas:
    def __init__(self):
        self.w = self.h = SIZE * PX
        self.px = [[(0, 0, 0)] * self.w for _ in range(self.h)]

    def world_to_px(self, wx, wy):
        return int((wx - (MIN - 1) * TILE) / TILE * PX), int(self.h - 1 - (wy - (MIN - 1) * TILE) / TILE * PX)

    def dot(self, px, py, colour, r=1):
        for y in range(py - r, py + r + 1):
            for x in range(px - r, px + r + 1):
                if 0 <= x < self.w and 0 <= y < self.h:
                    self.px[y][x] = colour

    def line(self, a, b, colour):
        steps = max(abs(b[0] - a[0]), abs(b[1] - a[1]), 1)
        for k in range(steps + 1):
            self.dot(round(a[0] + (b[0] - a[0]) * k / steps), round(a[1] + (b[1] - a[1]) * k / steps), colour, 0)

    def frame(self, w0, w1, colour):
        corners = [self.world_to_px(*w0), self.world_to_px(w1[0], w0[1]),
                   self.world_to_px(*w1), self.world_to_px(w0[0], w1[1])]
        for i in range(4):
            self.line(corners[i], corners[(i + 1) % 4], colour)

    def save(self, out):
        ppm = Path(out).with_suffix(".ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.w, self.h))
            f.write(bytes(c for row in self.px for p in row for c in p))
        subprocess.run(["convert", str(ppm), str(out)], check=True)
        ppm.unlink()


def tile_rect(x, y):
    return ((x - 1) * TILE, (y - 1) * TILE), (x * TILE, y * TILE)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "assets/map/voltmere.json"
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp/map.png"
    doc = json.loads(Path(path).read_text())
    c = Canvas()
    land = {(MIN + col, 59 - row) for row, line in enumerate(doc["terrain"])
            for col, ch in enumerate(line) if ch != "."}
    for row, line in enumerate(doc["terrain"]):
        for col, ch in enumerate(line):
            x, y = MIN + col, 59 - row
            colour = COLOURS[ch]
            if ch == ".":  # deeper water away from the coast
                d = min((math.hypot(x - lx, y - ly) for lx, ly in land if abs(lx - x) < 6 and abs(ly - y) < 6),
                        default=6)
                k = min(d, 6) / 6
                colour = tuple(int(v * (1.25 - 0.35 * k)) for v in colour)
            ob = doc["obstacles"][row][col]
            for py in range(PX):
                for pxx in range(PX):
                    p = colour
                    if ob == "T" and (pxx - 2.5) ** 2 + (py - 2.5) ** 2 < 7:
                        p = TREE
                    if ob == "M" and py >= 1 and abs(pxx - 2.5) <= (py - 0.5) / 1.4:
                        p = MOUNTAIN
                    c.px[row * PX + py][col * PX + pxx] = p
    for a, road in [(r["cross1"], r) for r in doc["roads"]]:
        pos = {x["id"]: x["position"] for x in doc["crossroads"]}
        c.line(c.world_to_px(*pos[road["cross1"]]), c.world_to_px(*pos[road["cross2"]]), (214, 60, 50))
    for x in doc["crossroads"]:
        c.dot(*c.world_to_px(*x["position"]), (214, 60, 50), 2)
    for area in doc["areas"]:
        for cover in area["covers"]:
            (x0, y0), _ = tile_rect(*cover["min"])
            _, (x1, y1) = tile_rect(*cover["max"])
            c.frame((x0, y0), (x1 - 1, y1 - 1), (250, 250, 250))
        bx, by = area["button"]
        c.dot(*c.world_to_px(bx * TILE - 16, by * TILE - 16), (255, 255, 255), 2)
    for who, colour in (("octopus", (160, 70, 200)), ("dragon", (240, 140, 30))):
        x, y = doc[who]
        c.dot(*c.world_to_px(x * TILE - 16, y * TILE - 16), colour, 2)
    sx, sy = doc["camera"]["start"]
    hw, hh = CLOSE_HALF_HEIGHT * ASPECT, CLOSE_HALF_HEIGHT
    c.frame((sx - hw, sy - hh), (sx + hw, sy + hh), (250, 220, 40))
    c.frame(tuple(doc["camera"]["panMin"]), tuple(doc["camera"]["panMax"]), (20, 20, 20))
    c.save(out)
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
