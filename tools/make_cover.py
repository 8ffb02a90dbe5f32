#!/usr/bin/env python3
"""Writes the edge pieces of a locked area's cloud cover: assets/sprites/cover_edge_<side>.svg.

Run from the repository root: python3 tools/make_cover.py
A piece fills the tile just outside the cover on one side (n: the tile above the cover, e, s,
w) or at an outer corner (ne, nw, se, sw) with a row of cloud puffs that grow out of the
cover, so that its border reads as a cloud bank instead of a straight line. Colours are those
of island_cover.svg's ground.
"""
from pathlib import Path

SIZE = 64
BASE = "#7d8794"
DEPTH = 22  # how far the puffs reach out of the cover


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">\n'
            f"{body}\n</svg>\n")


def north():
    """The cover lies below the piece: two puffs rise from the bottom edge."""
    d = (f"M0 {SIZE} L0 {SIZE - 10} A16 {DEPTH - 8} 0 0 1 32 {SIZE - 12} "
         f"A16 {DEPTH} 0 0 1 {SIZE} {SIZE - 10} L{SIZE} {SIZE} Z")
    return svg(f'<path d="{d}" fill="{BASE}" fill-opacity="0.9"/>')


def north_east():
    """The cover's corner is the piece's bottom-left corner: one rounded puff."""
    d = f"M0 {SIZE} L0 {SIZE - DEPTH} A{DEPTH} {DEPTH} 0 0 1 {DEPTH} {SIZE} Z"
    return svg(f'<path d="{d}" fill="{BASE}" fill-opacity="0.9"/>')


def turned(text, quarter_turns):
    """The same piece turned clockwise about its centre."""
    if quarter_turns == 0:
        return text
    head, rest = text.split("\n", 1)
    body = rest.rsplit("</svg>", 1)[0]
    return f'{head}\n<g transform="rotate({90 * quarter_turns} 32 32)">\n{body}</g>\n</svg>\n'


def main():
    folder = Path(__file__).resolve().parent.parent / "assets" / "sprites"
    pieces = {"n": turned(north(), 0), "e": turned(north(), 1), "s": turned(north(), 2), "w": turned(north(), 3),
              "ne": turned(north_east(), 0), "se": turned(north_east(), 1), "sw": turned(north_east(), 2),
              "nw": turned(north_east(), 3)}
    for side, text in pieces.items():
        (folder / f"cover_edge_{side}.svg").write_text(text)


if __name__ == "__main__":
    main()
