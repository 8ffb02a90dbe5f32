// The touch camera controller: drag pans, wheel zooms within limits, off and on without jumps.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/camera/Camera.h"
#include "engine/camera/TouchCameraController.h"

using namespace engine;
using uikit::UiScene;

namespace {

// Feeds pointer and wheel events to a TouchCameraController and reads back the camera's position
// and orthographic size. Events take effect in the next Frame, so each test queues input and then
// runs one; Drag does so once per step. At a size of 960 a pixel is one world unit, so finger
// travel compares directly with camera travel.
struct ControllerScene : UiScene {
    Camera* cam;
    TouchCameraController* ctl;
    ControllerScene() {
        GameObject& g = engine.CreateObject("Main Camera");
        g.SetTag("MainCamera");
        cam = g.AddComponent<Camera>();
        cam->orthographicSize = 960;  // one world unit per pixel
        ctl = g.AddComponent<TouchCameraController>();
        ctl->minOrthographicSize = 200;
        ctl->maxOrthographicSize = 1200;
        Frame();
    }
    Vec3 at() const { return cam->transform().position(); }
    // Needs a finger that is already down. Steps count from 1, so the start point is not sent
    // again and the last move lands on the end point: 500 to 600 in 10 steps sends 510, 520 and so
    // on up to 600.
    void Drag(int finger, Vec2 from, Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            const float k = float(i) / float(steps);
            input().PointerMove(finger, from + (to - from) * k);
            Frame();
        }
    }
};

}  // namespace

TEST(TouchCameraController, DragKeepsTheWorldPointUnderTheFinger) {
    ControllerScene s;
    s.input().PointerDown(0, {500, 500});
    s.Frame();
    s.Drag(0, {500, 500}, {600, 500}, 10);
    // The first 30 px are the tap allowance; from there the map follows the finger.
    EXPECT_NEAR(s.at().x, -(100 - 30), 0.01);
    EXPECT_NEAR(s.at().y, 0, 0.01);
}

TEST(TouchCameraController, DisabledMidDragDoesNotPanUntilANewTouch) {
    ControllerScene s;
    s.input().PointerDown(0, {500, 500});
    s.Frame();
    s.Drag(0, {500, 500}, {600, 500}, 10);
    const Vec3 before = s.at();
    s.ctl->SetEnabled(false);
    s.Drag(0, {600, 500}, {700, 500}, 5);
    EXPECT_EQ(s.at(), before);
    // Finger 0 is still down here. Enabling must neither catch up on the 100 px moved while
    // disabled nor follow the rest of that touch; only the new press of finger 1 pans again.
    s.ctl->SetEnabled(true);
    s.Drag(0, {700, 500}, {800, 500}, 5);
    EXPECT_EQ(s.at(), before) << "the old finger pans nothing after re-enable";
    s.input().PointerUp(0, {800, 500});
    s.Frame();
    s.input().PointerDown(1, {500, 500});
    s.Frame();
    s.Drag(1, {500, 500}, {500, 600}, 10);
    EXPECT_NEAR(s.at().x, before.x, 0.01);
    // Dragging up moves the camera down, by 100 px less the 30 px allowance.
    EXPECT_NEAR(s.at().y, before.y - 70, 0.01);
}

TEST(TouchCameraController, TouchesThatStartOverTheUiDoNotPan) {
    ControllerScene s;
    s.AddButton("B", 0, 0, 300, 300);
    // The press lands on the 300 by 300 button. Where the touch began decides, so leaving the
    // button later starts no pan.
    s.input().PointerDown(0, {100, 100});
    s.Frame();
    s.Drag(0, {100, 100}, {600, 600}, 10);
    EXPECT_EQ(s.at(), (Vec3{0, 0, 0}));
}

TEST(TouchCameraController, WheelZoomStopsAtTheLimitsAndKeepsThePointUnderTheCursor) {
    ControllerScene s;
    s.input().Wheel(-2, {540, 960});
    s.Frame();
    // Two notches out scale the size by 1.1 twice: 960 * 1.21 = 1161.6, still below the limit of
    // 1200.
    EXPECT_NEAR(s.cam->orthographicSize, 960 * 1.21f, 0.1);
    s.input().Wheel(-10, {540, 960});
    s.Frame();
    EXPECT_FLOAT_EQ(s.cam->orthographicSize, 1200);
    s.input().Wheel(50, {540, 960});
    s.Frame();
    EXPECT_FLOAT_EQ(s.cam->orthographicSize, 200);

    // Off the centre the camera has to move as it zooms. At size 200 the cursor is 75 units right
    // of the centre; at 220 it would be 82.5, so the camera shifts 7.5 to the left to keep the
    // point in place.
    const Vec3 under = s.cam->ScreenToWorldPoint({900, 1500, 0});
    s.input().Wheel(-1, {900, 1500});
    s.Frame();
    const Vec3 after = s.cam->ScreenToWorldPoint({900, 1500, 0});
    EXPECT_NEAR(after.x, under.x, 0.01);
    EXPECT_NEAR(after.y, under.y, 0.01);
}

TEST(TouchCameraController, PositionStaysInsideTheBounds) {
    ControllerScene s;
    // The rectangle is x, y, width, height, so the position may run from -50 to 50 on both axes.
    // The drag of 400 px right and down would go far past the left and upper edges.
    s.ctl->bounds = {-50, -50, 100, 100};
    s.input().PointerDown(0, {500, 500});
    s.Frame();
    s.Drag(0, {500, 500}, {900, 100}, 10);
    EXPECT_FLOAT_EQ(s.at().x, -50);
    EXPECT_FLOAT_EQ(s.at().y, 50);
}
