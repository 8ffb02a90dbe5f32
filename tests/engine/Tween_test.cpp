// Easing curves and tweens: endpoints, midpoints, loops, time bases and dead targets.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenSystem.h"

using namespace engine;
using uikit::UiScene;

// Punch is the odd one out: it returns to 0 at t = 1, so it is sampled at 0.05, near its first
// top, instead of half way. The Back curves leave the 0 to 1 range, OutBack above 1 and InBack
// below 0 by the same 0.0877.
TEST(Ease, EndpointsAndAMidpointEach) {
    struct Case {
        Ease ease;
        float at0, at1, t, mid;
    } cases[] = {
        {Ease::Linear, 0, 1, 0.5f, 0.5f},
        {Ease::OutQuad, 0, 1, 0.5f, 0.75f},
        {Ease::OutBack, 0, 1, 0.5f, 1.0876975f},
        {Ease::InBack, 0, 1, 0.5f, -0.0876975f},
        {Ease::InOutSine, 0, 1, 0.25f, 0.1464466f},
        {Ease::Punch, 0, 0, 0.05f, 0.95f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, 0), c.at0, 1e-6) << EaseName(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 1), c.at1, 1e-5) << EaseName(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.mid, 1e-5) << EaseName(c.ease);
    }
    // 0.85 is the decay 1 - 0.15, and -0.5 is a full backward swing scaled by the elasticity of
    // 0.5.
    EXPECT_NEAR(PunchCurve(0.15f, 10, 0.5f), 0.85f * -0.5f, 1e-5) << "swings back are damped by elasticity";
}

namespace {
// The tests turn seconds into frame counts at 60 frames a second: Frames(15) is 0.25 s.
struct TweenScene : UiScene {
    TweenSystem& tweens() { return *engine.services().tweens; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};
}  // namespace

TEST(Tween, ScaleReachesItsEndExactlyWhenTheTimeIsUp) {
    TweenScene s;
    s.Frame();
    GameObject& g = s.engine.CreateObject("Bubble");
    g.transform().SetLocalScale({0, 0, 1});
    bool done = false;
    s.tweens().ScaleTo(g.transform(), 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { done = true; });
    s.Frames(15);  // 0.25 s
    EXPECT_NEAR(g.transform().localScale().x, Evaluate(Ease::OutBack, 0.5f), 1e-4);
    // 15 + 14 = 29 frames fall one short of 0.5 s, so OnComplete must not have run yet; frame 30
    // ends the tween.
    s.Frames(14);
    EXPECT_FALSE(done);
    s.Frames(1);
    EXPECT_TRUE(done);
    // Compared exactly: the last step has to set the end value itself, not a sum or product that
    // carries rounding.
    EXPECT_EQ(g.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(s.tweens().activeCount(), 0u);
}

TEST(Tween, YoyoLoopsBackAndForthUntilKilled) {
    TweenScene s;
    s.Frame();
    GameObject& hand = s.engine.CreateObject("Hand");
    // A loop count of -1 never runs out. One loop is a single 0.5 s leg, so the scale is 1.2 after
    // 30 frames, 1.1 after 45 and back at 1.0 after 60.
    Tween t = s.tweens().ScaleTo(hand.transform(), 1.2f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    s.Frames(30);
    EXPECT_NEAR(hand.transform().localScale().x, 1.2f, 1e-4);
    s.Frames(15);
    EXPECT_NEAR(hand.transform().localScale().x, 1.1f, 1e-4) << "half way back";
    s.Frames(15);
    EXPECT_NEAR(hand.transform().localScale().x, 1.0f, 1e-4);
    EXPECT_TRUE(t.active());
    t.Kill();
    EXPECT_FALSE(t.active());
    s.Frames(10);
    EXPECT_NEAR(hand.transform().localScale().x, 1.0f, 1e-4) << "a killed tween stays where it was";
}

TEST(Tween, DestroyedTargetIsDroppedSilently) {
    TweenScene s;
    s.Frame();
    GameObject& icon = s.Rect("Icon", 0, 0, 10, 10);
    auto* image = icon.AddComponent<Image>();
    bool completed = false;
    s.tweens().LocalMoveXTo(icon.transform(), 100, 0.3f).SetEase(Ease::InBack).OnComplete([&] { completed = true; });
    // The two tweens have different targets, a transform and a component, and both belong to icon.
    // Destroying it has to end both, or activeCount would not reach 0.
    s.tweens().FadeTo(*image, 0, 0.3f);
    s.Frames(5);
    s.engine.Destroy(icon);
    // 30 more frames go well past the 0.3 s duration, so a tween that had outlived its target
    // would have completed by now.
    s.Frames(30);
    EXPECT_FALSE(completed);
    EXPECT_EQ(s.tweens().activeCount(), 0u);
}

TEST(Tween, GameTimeStopsWithTheTimeScaleRealTimeDoesNot) {
    TweenScene s;
    s.Frame();
    GameObject& a = s.engine.CreateObject("A");
    GameObject& b = s.engine.CreateObject("B");
    s.tweens().MoveXTo(a.transform(), 10, 0.5f).SetEase(Ease::Linear);
    s.tweens().MoveYTo(b.transform(), 10, 0.5f).SetEase(Ease::Linear).SetRealTime();
    // Scale 0 gives game time no progress at all, so a stays at its start while b covers its whole
    // 0.5 s in 30 frames.
    s.engine.SetTimeScale(0);
    s.Frames(30);
    EXPECT_FLOAT_EQ(a.transform().position().x, 0);
    EXPECT_FLOAT_EQ(b.transform().position().y, 10);
}

TEST(Tween, PunchWobblesAndEndsWhereItBegan) {
    TweenScene s;
    s.Frame();
    GameObject& g = s.Rect("Quote", 0, 0, 10, 10);
    auto* r = g.GetComponent<UiRect>();
    // Five swings in 1 s last 0.2 s each, so the first top comes at 0.1 s. The decay there is 1 -
    // 0.1 = 0.9, giving a scale of 1 + 0.5 * 0.9 = 1.45.
    s.tweens().PunchScale(g.transform(), {0.5f, 0.5f, 0}, 1.0f, 5, 1);
    s.tweens().PunchRotation(*r, 100, 1.0f, 15, 3);
    s.Frames(6);  // 0.1 s: first swing of the scale at its top
    EXPECT_NEAR(g.transform().localScale().x, 1 + 0.5f * 0.9f, 1e-3);
    s.Frames(60);
    EXPECT_EQ(g.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(r->rotation, 0);
}

TEST(Tween, DelayPostponesTheStart) {
    TweenScene s;
    s.Frame();
    GameObject& g = s.engine.CreateObject("G");
    // The delay comes on top of the duration: movement starts after 30 frames, and 30 frames later
    // half of the 1 s is done, so x is 30 of 60.
    s.tweens().MoveTo(g.transform(), {60, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    s.Frames(30);
    EXPECT_NEAR(g.transform().position().x, 0, 1e-3);
    s.Frames(30);
    EXPECT_NEAR(g.transform().position().x, 30, 1e-3);
}

// A busy map leaves many idle slots: tweens made into freed slots (the last freed first) still
// step and end in slot order, across the words of the running set.
TEST(Tween, TweensInReusedSlotsEndInSlotOrder) {
    TweenScene s;
    s.Frame();
    GameObject& g = s.engine.CreateObject("G");
    // Even slots end after about 6 frames and odd ones run for 10 s, so the free slots lie between
    // busy ones. They are freed in slot order, which leaves 198 as the last freed and the first to
    // be reused.
    for (int i = 0; i < 200; ++i) s.tweens().Custom(g, i % 2 == 0 ? 0.1f : 10.0f, [](float) {});
    s.Frames(7);
    ASSERT_EQ(s.tweens().activeCount(), 100u) << "the short ones have ended";
    std::vector<int> ended;
    for (int n = 0; n < 3; ++n) {
        s.tweens().Custom(g, 0.2f, [](float) {}).OnComplete([&ended, n] { ended.push_back(n); });
    }
    // Takes the next free slot, 192, ahead of the other three in slot order. Its delay still makes
    // it end last, at 1.2 s or 72 frames, within the 14 + 60 run below.
    s.tweens().Custom(g, 0.2f, [](float) {}).SetDelay(1).OnComplete([&ended] { ended.push_back(3); });
    s.Frames(14);
    EXPECT_EQ(ended, (std::vector<int>{2, 1, 0})) << "slots 194, 196 and 198, made from the last freed";
    s.Frames(60);
    EXPECT_EQ(ended.back(), 3);
    EXPECT_EQ(s.tweens().activeCount(), 100u);
}

// A callback's new tween first steps in the next phase, even in a later slot; a later tween it
// kills does not step again.
TEST(Tween, ACallbacksNewTweenWaitsForTheNextPhaseAndItsKillHoldsAtOnce) {
    TweenScene s;
    s.Frame();
    GameObject& g = s.engine.CreateObject("G");
    std::vector<float> steps;
    // Declared before the first tween so that its callback can capture it by reference. The handle
    // is filled in below, before the frame in which that callback runs.
    Tween victim;
    // 0.01 s is shorter than one frame of 1/60 s, so this tween ends in the first frame, ahead of
    // victim, which was made later.
    s.tweens().Custom(g, 0.01f, [](float) {}).OnComplete([&] {
        victim.Kill();
        s.tweens().Custom(g, 1.0f, [&steps](float k) { steps.push_back(k); }).SetEase(Ease::Linear);
    });
    float victimLast = -1;
    victim = s.tweens().Custom(g, 1.0f, [&victimLast](float k) { victimLast = k; });
    s.Frames(1);
    EXPECT_TRUE(steps.empty()) << "made during the phase";
    EXPECT_EQ(victimLast, -1) << "killed before its turn";
    s.Frames(1);
    ASSERT_EQ(steps.size(), 1u);
    // One frame's worth of progress: the time of the frame in which the tween was made is not
    // counted.
    EXPECT_NEAR(steps[0], 1.0f / 60, 1e-5);
    EXPECT_EQ(victimLast, -1);
}
