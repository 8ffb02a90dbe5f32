// A sprite's endless motion (a turning rotor, a pulse), posed from game time just before the
// sprites are drawn instead of every frame: a motion nobody looks at costs nothing.
#pragma once

#include <cstddef>

namespace engine {

class SpriteMotion {
public:
    virtual ~SpriteMotion() = default;
    // Writes the moving sprite's values for this moment of game time.
    virtual void Pose(double gameTime) = 0;

private:
    friend class SpriteRegistry;
    size_t motionSlot_ = 0;
    bool registered_ = false;
};

}  // namespace engine
