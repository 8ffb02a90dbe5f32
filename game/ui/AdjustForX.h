// Moves an interface element on very tall screens, where the canvas leaves room above and below.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class AdjustForX : public engine::Component {
public:
    enum class Direction : int32_t { Up = 1, Down = -1, Down150 = 0 };

    // Below this width-to-height ratio the element moves.
    static constexpr float kTallAspect = 0.5f;
    // Of the HUD canvas's reference height, per step of the direction.
    static constexpr float kShareOfHeight = 0.06f;

    Direction directiony = Direction::Up;
    bool AdjustForS8 = false;  // the correction runs only when set

    void Start() override;

    // +1, -1 or -1.5 steps; false for a value outside the enumeration (a scene mistake).
    static bool Steps(Direction d, float& steps);
};

}  // namespace game
