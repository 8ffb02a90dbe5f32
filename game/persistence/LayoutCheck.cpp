// The playable-layout rule: known kinds, map tiles, at most one building per tile's worth.
#include "game/persistence/LayoutCheck.h"

#include <fmt/core.h>


namespace game {

// Tests the building count, then each building's kind and tile in stored order, returning a
// message at the first fault; techs, areas and the obstacle grid are not looked at.
std::string UnplayableLayout(const persistence::NewPlayerData& record) {
    const std::vector<persistence::BuildingSerializable>& list = record.buildingsSerializable;
    // Both end tiles count: 59 - (-60) + 1 = 120 a side, so 14,400 tiles in all.
    constexpr size_t kSide = size_t(persistence::kMaxTile - persistence::kMinTile + 1);
    constexpr size_t kTiles = kSide * kSide;
    if (list.size() > kTiles) {
        return fmt::format("it holds {} buildings; the map has {} tiles", list.size(), kTiles);
    }
    for (size_t n = 0; n < list.size(); ++n) {
        const persistence::BuildingSerializable& b = list[n];
        // Kind 33 passes and 34 is refused; the messages number buildings from 1, so index 0 is
        // building 1.
        if (b.buildingType < 0 || b.buildingType >= persistence::kKindCount) {
            return fmt::format("building {} of {} is of kind {}; the kinds are 0 to {}", n + 1, list.size(),
                               b.buildingType, persistence::kKindCount - 1);
        }
        if (!persistence::OnMapTile(b.x, b.y)) {
            return fmt::format("building {} of {} stands on tile ({}, {}), off the map ({} to {})", n + 1, list.size(),
                               b.x, b.y, persistence::kMinTile, persistence::kMaxTile);
        }
    }
    return {};
}

}  // namespace game
