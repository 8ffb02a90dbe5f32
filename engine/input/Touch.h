// One finger on the screen during this frame.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase p);

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};        // screen pixels, origin bottom-left
    Vec2 deltaPosition{};   // moved since the last frame
    Vec2 startPosition{};   // where the finger went down
    float maxTravel = 0;    // largest distance from the start so far
    double startTime = 0;   // real seconds when the finger went down
    int tapCount = 1;       // 2 for the second tap of a quick double tap, ...
    bool overUi = false;         // over a raycast-target UI element now
    bool startedOverUi = false;  // went down over one
};

}  // namespace engine
