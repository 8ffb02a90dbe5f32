// A scripted finger for tests and the sim: taps and hold-then-drag gestures fed through the
// real input pipeline, running the frames they need.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace headless {

class HeadlessFinger {
public:
    explicit HeadlessFinger(engine::Engine& engine, int fingerId = 0) : engine_(engine), finger_(fingerId) {}

    // Down and up on one spot: two frames (Began, Ended).
    void Tap(engine::Vec2 screen);
    // Down on path[0], `holdFrames` still frames, then one frame per further point, then up
    // on the last point (one more frame).
    void Drag(const std::vector<engine::Vec2>& path, int holdFrames);
    // The screen point of a world point through the main camera ({-1, -1} without a camera).
    static engine::Vec2 ScreenOf(engine::Vec2 world);

private:
    engine::Engine& engine_;
    int finger_;
};

}  // namespace headless
