// The build-mode grid overlay: segments on tile borders, shown only while the HUD is in
// build mode.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineOverlay;
}

namespace game {

class DrawLines : public engine::Component {
public:
    engine::Color lineColor = engine::Color::FromBytes(255, 255, 255, 90);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::LineOverlay* overlay_ = nullptr;
};

}  // namespace game
