// A hint beside a build-menu button, shown while that button is locked.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class MediumGeneratorHelp : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    // The menu slides in and out rather than being switched on, so the hint follows the
    // button every frame instead of only when it is shown.
    void Update() override;
};

}  // namespace game
