// Pan and zoom from this frame's touches, wheel and pinch.
#include "engine/camera/TouchCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/FingerTaps.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

// Moves and zooms the camera on the same object from the current input, once per Update. Zoom and
// Pan share pinching_, so that two fingers zoom and do not also drag. Both work by comparing world
// points under a screen position and shifting the camera by the difference. Clamp then has the
// last word on the position. Enabling clears the gesture state and notes the time, which shuts out
// touches that began earlier.
void TouchCameraController::OnEnable() {
    panFinger_ = -1;
    dragging_ = false;
    pinching_ = false;
    enabledAt_ = engine().clock().realtimeSinceStartup();
}

void TouchCameraController::Update() {
    Camera* cam = gameObject().GetComponent<Camera>();
    if (!cam) return;
    const Input& in = *engine().services().input;
    // Zoom goes first because it updates pinching_, which Pan reads in the same frame.
    if (zoomEnabled) Zoom(*cam, in);
    if (panEnabled) Pan(*cam, in);
    Clamp(*cam);
}

namespace {
bool Ours(const Touch& t, double enabledAt) {
    return !t.startedOverUi && t.startTime >= enabledAt && t.phase != TouchPhase::Ended &&
           t.phase != TouchPhase::Canceled;
}
}  // namespace

void TouchCameraController::Pan(Camera& cam, const Input& in) {
    const Touch* t = panFinger_ >= 0 ? in.FindTouch(panFinger_) : nullptr;
    // The finger is let go when it lifts, vanishes or becomes part of a pinch.
    if (!t || !Ours(*t, enabledAt_) || pinching_) {
        panFinger_ = -1;
        dragging_ = false;
        for (int i = 0; i < in.touchCount() && !pinching_; ++i) {
            const Touch& c = in.GetTouch(i);
            // A new finger is taken only when it is the sole touch on the screen, counting touches
            // that are not ours. After a pinch, panning can therefore resume with the finger that
            // stays down.
            if (Ours(c, enabledAt_) && in.touchCount() == 1) {
                panFinger_ = c.fingerId;
                lastPosition_ = c.position;
            }
        }
        return;
    }
    const Screen& s = *engine().services().screen;
    if (!dragging_) {
        if (t->maxTravel <= FingerTaps::MaxTravel(s.width, s.height)) return;
        dragging_ = true;
        // Starting from the present position keeps the camera from jumping by the distance
        // travelled to pass the threshold.
        lastPosition_ = t->position;
        return;
    }
    const Vec3 from = cam.ScreenToWorldPoint({lastPosition_.x, lastPosition_.y, 0});
    const Vec3 to = cam.ScreenToWorldPoint({t->position.x, t->position.y, 0});
    const Vec3 p = cam.transform().position();
    // The camera moves against the finger: a drag that covers 1 unit to the right shifts it 1 unit
    // left, so the picture follows.
    cam.transform().SetPosition({p.x + from.x - to.x, p.y + from.y - to.y, p.z});
    lastPosition_ = t->position;
}

void TouchCameraController::Zoom(Camera& cam, const Input& in) {
    // Notches act as an exponent: with a step of 1.1, two notches zoom by 1.21 and minus one by
    // 1/1.1.
    if (in.wheelNotches() != 0) ZoomAbout(cam, std::pow(wheelStep, in.wheelNotches()), in.zoomPoint());
    if (in.pinchFactor() != 1) ZoomAbout(cam, in.pinchFactor(), in.zoomPoint());
    // Two fingers of ours: the size follows the change of their distance.
    const Touch* a = nullptr;
    const Touch* b = nullptr;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        if (!Ours(t, enabledAt_)) continue;
        (a ? b : a) = &t;
        if (b) break;
    }
    if (!a || !b) {
        pinching_ = false;
        return;
    }
    const float d = (a->position - b->position).Length();
    // The first frame of a pinch only records the distance, as there is nothing to compare it
    // with. Later, going from 200 to 300 pixels gives a factor of 1.5, and size 6 becomes 4.
    if (pinching_ && lastPinchDistance_ > 0 && d > 0) {
        ZoomAbout(cam, d / lastPinchDistance_, (a->position + b->position) * 0.5f);
    }
    pinching_ = true;
    lastPinchDistance_ = d;
}

void TouchCameraController::ZoomAbout(Camera& cam, float factor, Vec2 screen) {
    if (factor <= 0) return;
    const Vec3 before = cam.ScreenToWorldPoint({screen.x, screen.y, 0});
    // A larger factor means a smaller size, hence a closer view. The limits must be in order,
    // minimum not above maximum.
    cam.orthographicSize = std::clamp(cam.orthographicSize / factor, minOrthographicSize, maxOrthographicSize);
    const Vec3 after = cam.ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vec3 p = cam.transform().position();
    // Puts the world point that was under `screen` back there. When the size is already at its
    // limit, both points are equal and the camera stays put.
    cam.transform().SetPosition({p.x + before.x - after.x, p.y + before.y - after.y, p.z});
}

void TouchCameraController::LookAt(Camera& cam, Vec2 centre, float orthographicSize) const {
    cam.orthographicSize = std::clamp(orthographicSize, minOrthographicSize, maxOrthographicSize);
    cam.transform().SetPosition({centre.x, centre.y, cam.transform().position().z});
    Clamp(cam);
}

void TouchCameraController::Clamp(Camera& cam) const {
    const Vec3 p = cam.transform().position();
    // The bounds limit the camera's centre, not the edges of its view, so the view may show what
    // lies beyond them. Width and height must not be negative.
    const float x = std::clamp(p.x, bounds.x, bounds.x + bounds.width);
    const float y = std::clamp(p.y, bounds.y, bounds.y + bounds.height);
    if (x != p.x || y != p.y) cam.transform().SetPosition({x, y, p.z});
}

}  // namespace engine
