// A heat plant's links to the generators on the four tiles beside it; the plant explodes without one.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/Catalogue.h"
#include "game/map/Grid.h"

namespace game {

class Generator1;

class UniversalPlantManager : public engine::Component {
public:
    // The links must be there before the plant's first step, which runs on its first frame.
    static constexpr int kExecutionOrder = -10;

    // Direction indices of `generators` and `genEffectiveness`.
    static constexpr int kEast = 0, kWest = 1, kNorth = 2, kSouth = 3;
    // A destroyed plant disappears at once and is removed this much later.
    static constexpr double kDestroyDelay = 0.9;
    // A lost solar panel raises the warning panel this much later.
    static constexpr double kWarningDelay = 0.8;

    std::array<engine::Ref<Generator1>, 4> generators;
    const char* explosion = "";  // template of the explosion effect: a name kept by the program
    int32_t generatorsAmount = 0;
    std::array<double, 4> genEffectiveness{};
    double sumEffectiveness = 0;

    void Start() override;

    // Finds the generators beside the plant again; destroys the plant when there is none.
    // The links found are kept until the map's table reports a change beside the plant.
    void CheckPositions();

private:
    using GeneratorRecord = stats::Generator stats::Catalogue::*;

    bool LinksHold(Tile tile) const;
    void FindLinks(Tile tile, engine::Vec2 standing);
    void RateLinks();
    void DestroyPlant();
    void ShowWarningPanel();

    // The links as found at (table, tile, stamp); a generator's record by its kind.
    std::array<GeneratorRecord, 4> linkRecords_{};
    uint64_t linkTable_ = 0;  // 0: not found yet
    Tile linkTile_{};
    engine::Vec2 linkPosition_{};  // the position linkTile_ was found from
    uint32_t linkStamp_ = 0;
};

}  // namespace game
