// The coast piece of a tile corner, chosen from the four tiles that meet there, so that the
// shore runs in curves (a rounded point, a straight beach, a sandy inner bend) instead of
// square steps. The pieces are tools/make_coast.py's coast_1 … coast_14.
#pragma once

#include <string>

#include "game/map/Grid.h"

namespace game {

class MapData;

// Which of the four tiles around a corner are land.
struct CornerLand {
    bool topLeft, topRight, bottomLeft, bottomRight;
};

// "coast_<n>" (n: 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right, summed over the
// land tiles), or "" where the corner is all sea or all land and needs no piece.
std::string CoastPiece(CornerLand land);

// The tiles around the upper right corner of tile `t` (its world point (32 X, 32 Y)).
CornerLand LandAround(const MapData& map, Tile t);

}  // namespace game
