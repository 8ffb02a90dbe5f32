// The saved-game manager of the map: it owns the list of placed buildings that the layout save writes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/map/BuildingsScripts.h"

namespace game {

class GameData : public engine::Component {
public:
    // Before every other map manager: the list is current from the creation of the scene on.
    static constexpr int kExecutionOrder = -200;

    static inline engine::Ref<GameData> data;

    static constexpr int32_t kAreaCount = 9;

    // Every placed building, in the order it was added.
    BuildingsScripts buildingsScripts;
    // Working copy of the area state: 1 for an unlocked area, by area number; all locked in a new game.
    std::vector<int32_t> unlockedAreas = std::vector<int32_t>(kAreaCount, 0);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
