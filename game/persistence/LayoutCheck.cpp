// The playable-layout rule: known kinds, map tiles, at most one building per tile's worth.
#include "game/persistence/LayoutCheck.h"

#include <fmt/core.h>

#include "game/map/Grid.h"
#include "game/economy/BuildingKinds.h"

namespace game {

std::string UnplayableLayout(const persistence::NewPlayerData& record) {
    const std::vector<persistence::BuildingSerializable>& list = record.buildingsSerializable;
    constexpr size_t kTiles = size_t(Grid::kSize) * Grid::kSize;
    if (list.size() > kTiles) {
        return fmt::format("it holds {} buildings; the map has {} tiles", list.size(), kTiles);
    }
    for (size_t n = 0; n < list.size(); ++n) {
        const persistence::BuildingSerializable& b = list[n];
        if (b.buildingType < 0 || b.buildingType >= kBuildingTypeCount) {
            return fmt::format("building {} of {} is of kind {}; the kinds are 0 to {}", n + 1, list.size(),
                               b.buildingType, kBuildingTypeCount - 1);
        }
        if (!Grid::InMap({b.x, b.y})) {
            return fmt::format("building {} of {} stands on tile ({}, {}), off the map ({} to {})", n + 1, list.size(),
                               b.x, b.y, Grid::kMinTile, Grid::kMaxTile);
        }
    }
    return {};
}

}  // namespace game
