// Touch phases, taps against drags, over-UI flags, subscriptions and the back key.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestKit.h"
#include "engine/camera/Camera.h"
#include "engine/input/FingerTaps.h"
#include "platform/headless/HeadlessFinger.h"

using namespace engine;
using uikit::UiScene;

namespace {

// Feeds pointer and key events to Input and checks touch phases, taps, UI selection and the back
// key frame by frame. Events wait for the next Frame, and tap listeners are called while their
// Subscription lives. TapLog keeps that token next to the taps it collects. Its callback holds a
// pointer to the log, so the log must stay in place after Listen.
struct TapLog {
    std::vector<FingerTap> taps;
    Subscription token;
    void Listen(Input& in) {
        token = in.taps().Subscribe([this](const FingerTap& t) { taps.push_back(t); });
    }
};

}  // namespace

TEST(Input, DownAndUpFedTogetherGiveABeganThenAnEndedFrame) {
    UiScene s;
    s.input().PointerDown(3, {10, 20});
    // Press and release both arrive before the first frame, yet each phase gets a frame of its
    // own, so code that polls once a frame misses neither.
    s.input().PointerUp(3, {10, 20});
    s.Frame();
    ASSERT_EQ(s.input().touchCount(), 1);
    EXPECT_EQ(s.input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(s.input().GetTouch(0).fingerId, 3);
    s.Frame();
    ASSERT_EQ(s.input().touchCount(), 1);
    EXPECT_EQ(s.input().GetTouch(0).phase, TouchPhase::Ended);
    s.Frame();
    EXPECT_EQ(s.input().touchCount(), 0);
}

TEST(Input, StillFramesAreStationaryAndMovesCarryTheirDelta) {
    UiScene s;
    s.input().PointerDown(0, {100, 100});
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.input().GetTouch(0).phase, TouchPhase::Stationary);
    s.input().PointerMove(0, {110, 95});
    s.input().PointerMove(0, {130, 90});
    s.Frame();
    const Touch& t = s.input().GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Both moves merge into one delta, measured from the previous frame: (130, 90) - (100, 100) =
    // (30, -10), not the last hop of (20, -5).
    EXPECT_EQ(t.deltaPosition, (Vec2{30, -10}));
    EXPECT_EQ(t.startPosition, (Vec2{100, 100}));
    s.Frame();
    EXPECT_EQ(s.input().GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(s.input().GetTouch(0).deltaPosition, (Vec2{0, 0}));
}

TEST(Input, TapThresholdsSeparateTapsFromDragsAndHolds) {
    // 1080-wide screen: at most 27 px of travel; up within 0.5 s (30 frames of 1/60 s).
    struct Case {
        float travel;
        int heldFrames;
        bool tap;
    } cases[] = {{0, 1, true}, {26, 1, true}, {28, 1, false}, {0, 30, true}, {0, 32, false}};
    for (const auto& c : cases) {
        UiScene s;
        TapLog log;
        log.Listen(s.input());
        s.Frame();
        s.input().PointerDown(0, {500, 500});
        s.Frame();
        s.input().PointerMove(0, {500 + c.travel, 500});
        s.input().PointerMove(0, {500, 500});  // back where it began: the furthest point counts
        // The frame after the press is the first one held, so the loop adds heldFrames - 1 more.
        // With 1 it adds none, and both moves reach the same frame as the release: the furthest
        // point must come from each move, not from the position once a frame. With 30 the release
        // comes exactly 0.5 s after the press and still counts as a tap.
        for (int i = 1; i < c.heldFrames; ++i) s.Frame();
        s.input().PointerUp(0, {500, 500});
        s.Frame();
        EXPECT_EQ(log.taps.size(), c.tap ? 1u : 0u) << "travel " << c.travel << " held " << c.heldFrames;
    }
}

TEST(Input, TapThatStartsOnAButtonAndEndsOnTheMapSaysSo) {
    UiScene s;
    s.AddButton("B", 0, 0, 100, 100);
    TapLog log;
    log.Listen(s.input());
    s.input().PointerDown(0, {90, 90});
    s.Frame();
    EXPECT_TRUE(s.input().IsPointerOverUi(0));
    s.input().PointerUp(0, {105, 105});  // 21 px away, off the button
    s.Frame();
    ASSERT_FALSE(log.taps.empty());
    // The flags belong to different moments: startedOverUi to the press at (90, 90), inside the
    // 100 by 100 button, and overUi to the release at (105, 105), outside it.
    const FingerTap& t = log.taps.back();
    EXPECT_TRUE(t.startedOverUi);
    EXPECT_FALSE(t.overUi);
}

TEST(Input, TapCarriesTheWorldRayOfTheMainCamera) {
    UiScene s;
    GameObject& camObj = s.engine.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto* cam = camObj.AddComponent<Camera>();
    cam->orthographicSize = 960;  // one world unit per pixel
    camObj.transform().SetPosition({100, 200, -10});
    TapLog log;
    log.Listen(s.input());
    // The tap is 32 px right of the screen centre and 16 px below it. Added to the camera at (100,
    // 200), that puts the ray's origin at (132, 184).
    s.Tap({540 + 32, 960 - 16});
    ASSERT_EQ(log.taps.size(), 1u);
    EXPECT_FLOAT_EQ(log.taps[0].worldRay.origin.x, 132);
    EXPECT_FLOAT_EQ(log.taps[0].worldRay.origin.y, 184);
    EXPECT_FLOAT_EQ(log.taps[0].worldRay.direction.z, 1);
    EXPECT_FALSE(log.taps[0].overUi);
}

TEST(Input, DroppedTokenIsNeverCalled) {
    UiScene s;
    int calls = 0;
    {
        // The end of this block destroys the token, and that alone unsubscribes. The second half
        // shows that Reset does the same while the token still exists.
        Subscription token = s.input().taps().Subscribe([&](const FingerTap&) { ++calls; });
        s.Tap({500, 500});
        EXPECT_EQ(calls, 1);
    }
    s.Tap({500, 500});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.input().taps().subscriberCount(), 0u);

    Subscription token = s.input().taps().Subscribe([&](const FingerTap&) { ++calls; });
    token.Reset();
    s.Tap({500, 500});
    EXPECT_EQ(calls, 1);
}

TEST(Input, QuickSecondTapCountsUp) {
    UiScene s;
    TapLog log;
    log.Listen(s.input());
    s.Tap({500, 500});
    s.Tap({505, 500});
    // Half a second without a tap breaks the series, so the third tap counts as 1 again. The 5 px
    // between the first two taps did not break it.
    for (int i = 0; i < 30; ++i) s.Frame();
    s.Tap({505, 500});
    ASSERT_EQ(log.taps.size(), 3u);
    EXPECT_EQ(log.taps[0].tapCount, 1);
    EXPECT_EQ(log.taps[1].tapCount, 2);
    EXPECT_EQ(log.taps[2].tapCount, 1);
}

TEST(Input, PressOnTheMapClearsTheSelection) {
    UiScene s;
    auto* b = s.AddButton("B", 0, 0, 100, 100);
    s.Tap({50, 50});
    EXPECT_EQ(s.ui().selected(), b->object);
    // Nothing lies under this point, and pressing there drops the selection instead of leaving it
    // on the button.
    s.Tap({500, 500});
    EXPECT_EQ(s.ui().selected(), nullptr);
}

TEST(Input, BackKeyCountsForOneFrame) {
    UiScene s;
    s.input().KeyDown(Key::Back);
    s.Frame();
    EXPECT_TRUE(s.input().backPressed());
    // No key release was sent; the press lapses by itself in the next frame.
    s.Frame();
    EXPECT_FALSE(s.input().backPressed());
}

TEST(Input, ScriptedDragHoldsStillThenMovesOnceAFrame) {
    UiScene s;
    std::vector<TouchPhase> phases;
    // Notes the phase of the first touch once per frame and skips frames without one, so the list
    // holds the drag and no idle frames.
    struct Watcher : Component {
        std::vector<TouchPhase>* out;
        void Update() override {
            const Input& in = *engine().services().input;
            if (in.touchCount() > 0) out->push_back(in.GetTouch(0).phase);
        }
    };
    s.engine.CreateObject("W").AddComponent<Watcher>()->out = &phases;
    headless::HeadlessFinger finger(s.engine);
    finger.Drag({{100, 100}, {132, 100}, {164, 100}}, 5);
    // One Began frame, five still frames for the hold of 5, one Moved frame for each of the two
    // further points, then Ended: nine in all.
    const std::vector<TouchPhase> expected{TouchPhase::Began,      TouchPhase::Stationary, TouchPhase::Stationary,
                                           TouchPhase::Stationary, TouchPhase::Stationary, TouchPhase::Stationary,
                                           TouchPhase::Moved,      TouchPhase::Moved,      TouchPhase::Ended};
    EXPECT_EQ(phases, expected);
}
