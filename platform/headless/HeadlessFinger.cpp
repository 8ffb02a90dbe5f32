// Feeds scripted gestures to the engine's input, one frame per step.
#include "platform/headless/HeadlessFinger.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"

namespace headless {

// Plays gestures by changing the pointer and then running a frame, so the engine sees each step in
// a frame of its own. The calls return only after the frames have run.
void HeadlessFinger::Tap(engine::Vec2 screen) {
    engine::Input& in = *engine_.services().input;
    in.PointerDown(finger_, screen);
    engine_.RunFrame();
    in.PointerUp(finger_, screen);
    engine_.RunFrame();
}

void HeadlessFinger::Drag(const std::vector<engine::Vec2>& path, int holdFrames) {
    // front() and back() below need at least one point.
    if (path.empty()) return;
    engine::Input& in = *engine_.services().input;
    in.PointerDown(finger_, path.front());
    engine_.RunFrame();
    for (int i = 0; i < holdFrames; ++i) engine_.RunFrame();
    for (size_t i = 1; i < path.size(); ++i) {
        in.PointerMove(finger_, path[i]);
        engine_.RunFrame();
    }
    // Three points with holdFrames 2 take six frames: one down, two held, two moves, one up.
    in.PointerUp(finger_, path.back());
    engine_.RunFrame();
}

engine::Vec2 HeadlessFinger::ScreenOf(engine::Vec2 world) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return {-1, -1};
    // World points are taken on the plane z = 0.
    const engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

}  // namespace headless
