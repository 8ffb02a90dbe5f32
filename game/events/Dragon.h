// The dragon on its islet: a tap shows its panel for a few seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/map/ITapAble.h"

namespace engine {
class GameObject;
}

namespace game {

class Dragon : public engine::Component, public ITapAble {
public:
    static constexpr double kPanelSeconds = 3;

    engine::Ref<engine::GameObject> noNewOfferPanel;

    void Start() override;
    void Tap() override;

    bool noOfferPanelOpen() const { return noOfferPanelOpen_; }

private:
    engine::Routine ShowPanel();

    bool noOfferPanelOpen_ = false;
};

}  // namespace game
