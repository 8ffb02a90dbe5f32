// A UI line through points, for charts: each point is a fraction of the element's own rectangle
// (0,0 its bottom-left corner, 1,1 its top-right), so the line follows the rectangle's size.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Polyline : public Graphic {
public:
    Polyline() { raycastTarget = false; }

    std::vector<Vec2> points;  // drawn in order; fewer than two draw nothing
    float thickness = 6;       // canvas units
};

}  // namespace engine
