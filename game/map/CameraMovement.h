// The two fixed zoom levels of the map camera, and the zoom buttons that step between them from
// whatever size a pinch left.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class CameraMovement : public engine::Component {
public:
    static constexpr float kCloseSize = 231.26f;  // about 14.5 tiles from top to bottom
    static constexpr float kFarSize = 640.16f;    // about 40 tiles

    // True while the camera is at the close level or nearer, where "+" has no level left.
    bool zoomed = false;
    // The HUD's zoom buttons (set by the HUD): shown disabled while they have no level to go to.
    engine::Ref<engine::Button> zoomInButton, zoomOutButton;

    void Start() override;
    // A pinch may have changed the size this frame.
    void LateUpdate() override;
    // "+": the nearest level closer than the present size; "−": the nearest one farther.
    void ZoomInCamera();
    void ZoomOutCamera();
    // The flag and the buttons from the camera's present size.
    void FollowSize();
};

}  // namespace game
