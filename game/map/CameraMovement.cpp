// The close and far zoom levels.
#include "game/map/CameraMovement.h"

#include "engine/camera/Camera.h"

namespace game {

namespace {
void SetSize(float size) {
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = size;
}
}  // namespace

void CameraMovement::Start() {
    zoomed = true;
    SetSize(kCloseSize);
}

// A pinch changes the size without touching `zoomed`, so a button always jumps to its level
// unless the flag already names it.
void CameraMovement::ZoomInCamera() {
    if (zoomed) return;
    zoomed = true;
    SetSize(kCloseSize);
}

void CameraMovement::ZoomOutCamera() {
    if (!zoomed) return;
    zoomed = false;
    SetSize(kFarSize);
}

}  // namespace game
