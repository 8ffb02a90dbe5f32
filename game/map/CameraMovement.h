// The two fixed zoom levels of the map camera, switched by the zoom buttons.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CameraMovement : public engine::Component {
public:
    static constexpr float kCloseSize = 231.26f;  // about 14.5 tiles from top to bottom
    static constexpr float kFarSize = 640.16f;    // about 40 tiles

    bool zoomed = false;  // true while the close zoom is in use

    void Start() override;
    void ZoomInCamera();
    void ZoomOutCamera();
};

}  // namespace game
