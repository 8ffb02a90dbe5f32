// The saved-game manager of the map: it owns the list of placed buildings that the layout save writes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/map/BuildingsScripts.h"

namespace game {

class GameData : public engine::Component {
public:
    // Before every other map manager: the list is current from the creation of the scene on.
    static constexpr int kExecutionOrder = -200;

    static inline engine::Ref<GameData> data;

    // Every placed building, in the order it was added.
    BuildingsScripts buildingsScripts;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
