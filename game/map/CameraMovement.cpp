// The close and far zoom levels and the buttons that step between them.
#include "game/map/CameraMovement.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"

namespace game {

namespace {

constexpr float kLevels[] = {CameraMovement::kCloseSize, CameraMovement::kFarSize};  // close to far

// The level "+" goes to from `size`, or 0 when none is closer.
float CloserLevel(float size) {
    float found = 0;
    for (const float level : kLevels) {
        if (level < size) found = level;
    }
    return found;
}

// The level "−" goes to from `size`, or 0 when none is farther.
float FartherLevel(float size) {
    for (const float level : kLevels) {
        if (level > size) return level;
    }
    return 0;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (engine::Button* b = button.get()) b->interactable = value;
}

}  // namespace

void CameraMovement::Start() {
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = kCloseSize;
    FollowSize();
}

void CameraMovement::LateUpdate() { FollowSize(); }

void CameraMovement::ZoomInCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || CloserLevel(cam->orthographicSize) == 0) return;
    cam->orthographicSize = CloserLevel(cam->orthographicSize);
    FollowSize();
}

void CameraMovement::ZoomOutCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || FartherLevel(cam->orthographicSize) == 0) return;
    cam->orthographicSize = FartherLevel(cam->orthographicSize);
    FollowSize();
}

void CameraMovement::FollowSize() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float size = cam->orthographicSize;
    zoomed = size <= kCloseSize;
    SetInteractable(zoomInButton, CloserLevel(size) != 0);
    SetInteractable(zoomOutButton, FartherLevel(size) != 0);
}

}  // namespace game
