// Drag to pan, pinch or wheel to zoom, for the camera on the same object, within bounds.
//
// Switching it off and on keeps the camera where it is and forgets any finger that was down
// while it was off: only a finger that goes down while it is on can pan. Touches that went
// down over the UI are ignored. A drag pans only after the finger has moved further than
// the tap threshold, and from there on keeps the world point under the finger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Input;

class TouchCameraController : public Component {
public:
    Rect bounds{-1e6f, -1e6f, 2e6f, 2e6f};  // the camera position is kept inside
    float minOrthographicSize = 1;
    float maxOrthographicSize = 1e6f;
    float wheelStep = 1.1f;                 // zoom factor per wheel notch
    bool panEnabled = true;
    bool zoomEnabled = true;

    bool dragging() const { return dragging_; }

    // Puts the camera where a pan and pinch could: the size within the zoom limits, then the
    // centre within the bounds.
    void LookAt(Camera& cam, Vec2 centre, float orthographicSize) const;

    void OnEnable() override;
    void Update() override;

private:
    void Pan(Camera& cam, const Input& in);
    void Zoom(Camera& cam, const Input& in);
    void ZoomAbout(Camera& cam, float factor, Vec2 screen);
    void Clamp(Camera& cam) const;

    int panFinger_ = -1;  // the finger panning, or -1
    bool dragging_ = false;
    Vec2 lastPosition_{};
    bool pinching_ = false;
    float lastPinchDistance_ = 0;
    double enabledAt_ = 0;  // real time: fingers down before this are not ours
};

}  // namespace engine
