// Straight line segments drawn over the world once the camera has drawn it (the build grid).
// The front end draws the overlay found on the main camera's object, only while `visible`.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LineOverlay : public Component {
public:
    struct Segment {
        Vec2 from, to;  // world units
    };

    std::vector<Segment> segments;
    Color color{1, 1, 1, 0.35f};
    bool visible = false;
};

}  // namespace engine
