// Coast pieces by corner.
#include "game/map/Coast.h"

#include "game/map/MapData.h"

namespace game {

// Turns the four tiles around a corner into a piece name: land on both left tiles sums to 1 + 4,
// giving "coast_5". LandAround counts every terrain but Sea as land.
std::string CoastPiece(CornerLand land) {
    const int mask = (land.topLeft ? 1 : 0) | (land.topRight ? 2 : 0) | (land.bottomLeft ? 4 : 0) | (land.bottomRight ? 8 : 0);
    return mask == 0 || mask == 15 ? std::string() : "coast_" + std::to_string(mask);
}

CornerLand LandAround(const MapData& map, Tile t) {
    const auto land = [&map](int32_t x, int32_t y) { return map.TerrainAt({x, y}) != Terrain::Sea; };
    return {land(t.x, t.y + 1), land(t.x + 1, t.y + 1), land(t.x, t.y), land(t.x + 1, t.y)};
}

}  // namespace game
