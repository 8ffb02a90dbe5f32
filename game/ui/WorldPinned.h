// Keeps an interface element over a point of the world: it follows the camera while shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class WorldPinned : public engine::Component {
public:
    // The world point the element stands on; the element is anchored at its canvas's lower-left corner.
    engine::Vec3 world{};

    // After the camera has moved this frame.
    void LateUpdate() override { Place(gameObject(), world); }

    // Moves `element` to where the main camera shows `world` on the element's canvas.
    static void Place(engine::GameObject& element, engine::Vec3 world);
};

}  // namespace game
