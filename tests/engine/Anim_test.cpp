// Animator triggers and the panel states they drive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/anim/Animator.h"

using namespace engine;
using uikit::UiScene;

// A trigger without a reaction, such as ShowBMode, is still recorded in firing order. A flag that
// was not set reads as false.
TEST(Animator, RecordsTriggersAndRunsReactions) {
    UiScene s;
    auto* anim = s.engine.CreateObject("HUD").AddComponent<Animator>();
    int hidden = 0;
    anim->OnTrigger("HideBMode", [&] { ++hidden; });
    anim->SetTrigger("HideBMode");
    anim->SetTrigger("ShowBMode");
    anim->SetTrigger("HideBMode");
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(anim->TriggerCount("HideBMode"), 2);
    ASSERT_EQ(anim->firedTriggers().size(), 3u);
    EXPECT_EQ(anim->firedTriggers()[1], "ShowBMode");
    anim->SetBool("open", true);
    anim->SetInteger("level", 3);
    EXPECT_TRUE(anim->GetBool("open"));
    EXPECT_FALSE(anim->GetBool("unknown"));
    EXPECT_EQ(anim->GetInteger("level"), 3);
}

// Of the four writes to Stop, two change its value, so the reaction sees true and then false.
// Writing Other must not reach a reaction registered for Stop.
TEST(Animator, AFlagsReactionsRunOnlyWhenItChanges) {
    UiScene s;
    auto* anim = s.engine.CreateObject("Turbine").AddComponent<Animator>();
    std::vector<bool> seen;
    anim->OnBool("Stop", [&](bool v) { seen.push_back(v); });
    anim->SetBool("Stop", false);  // unset reads as false: no change
    anim->SetBool("Stop", true);
    anim->SetBool("Stop", true);
    anim->SetBool("Other", true);
    anim->SetBool("Stop", false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(Animator, ShowAndHideMoveThePanelThroughItsStates) {
    UiScene s;
    GameObject& panel = s.Rect("Panel", 0, 0, 500, 500);
    auto* anim = panel.AddComponent<Animator>();
    // The panel starts hidden, and its child is hidden with it. At 60 frames a second, 0.25 s is
    // 15 frames.
    anim->MakePanel(false, PanelMotion::SlideUp, 0.25f);
    GameObject& text = s.Rect("Text", 0, 0, 100, 100, &panel);
    s.Frame();
    EXPECT_EQ(anim->panelState(), PanelState::Hidden);
    EXPECT_FALSE(UiSystem::IsShown(text));

    anim->SetTrigger("Show");
    EXPECT_EQ(anim->panelState(), PanelState::Showing);
    EXPECT_TRUE(UiSystem::IsShown(text)) << "a showing panel already counts as shown";
    for (int i = 0; i < 8; ++i) s.Frame();  // 8/60 s of 0.25 s
    EXPECT_NEAR(anim->panelProgress(), 8.0f / 60 / 0.25f, 1e-4);
    // Sixteen frames exceed the 15 needed, so this also checks that progress stops at 1 instead of
    // running past it.
    for (int i = 0; i < 8; ++i) s.Frame();
    EXPECT_EQ(anim->panelState(), PanelState::Shown);
    EXPECT_FLOAT_EQ(anim->panelProgress(), 1);

    anim->SetTrigger("Hide");
    EXPECT_EQ(anim->panelState(), PanelState::Hiding);
    // Visibility flips at the start of both movements: a hiding panel already counts as hidden
    // although it is still on its way out.
    EXPECT_FALSE(UiSystem::IsShown(text));
    anim->SetTrigger("Hide");  // twice is once
    for (int i = 0; i < 16; ++i) s.Frame();
    EXPECT_EQ(anim->panelState(), PanelState::Hidden);
    EXPECT_FLOAT_EQ(anim->panelProgress(), 0);
}

// With the time scale at 0 game time stands still, so the panel can finish only on unscaled time.
// The 0.1 s movement takes 6 frames, and the seventh leaves room for rounding. Open is registered
// as a showing trigger and is still counted like an ordinary one.
TEST(Animator, PanelsMoveInRealTimeAndTakeExtraTriggers) {
    UiScene s;
    auto* anim = s.Rect("Chrono", 0, 0, 10, 10).AddComponent<Animator>();
    anim->MakePanel(false, PanelMotion::Fade, 0.1f);
    anim->AddPanelTrigger("Open", true);
    s.engine.SetTimeScale(0);
    anim->SetTrigger("Open");
    for (int i = 0; i < 7; ++i) s.Frame();
    EXPECT_EQ(anim->panelState(), PanelState::Shown) << "a paused game still animates its panels";
    EXPECT_EQ(anim->TriggerCount("Open"), 1);
}

// Show and Hide gain their meaning from MakePanel; without it, Hide is a trigger like the others
// and the object stays visible.
TEST(Animator, PlainAnimatorDoesNotHideAnything) {
    UiScene s;
    GameObject& g = s.Rect("G", 0, 0, 10, 10);
    auto* anim = g.AddComponent<Animator>();
    anim->SetTrigger("Hide");
    EXPECT_FALSE(anim->isPanel());
    EXPECT_TRUE(UiSystem::IsShown(g));
}

// Flags, integers and trigger counts are separate stores, so the same name in one does not
// overwrite another. ClearFired empties the history and the counts together, and counting then
// starts again from 1.
TEST(Animator, OneNameKeepsItsFlagIntegerAndTriggerCountApart) {
    UiScene s;
    auto* anim = s.engine.CreateObject("Plant").AddComponent<Animator>();
    anim->SetBool("Stop", true);
    anim->SetInteger("Stop", 7);
    anim->SetTrigger("Stop");
    anim->SetTrigger("Stop");
    EXPECT_TRUE(anim->GetBool("Stop"));
    EXPECT_EQ(anim->GetInteger("Stop"), 7);
    EXPECT_EQ(anim->TriggerCount("Stop"), 2);

    anim->ClearFired();
    EXPECT_EQ(anim->TriggerCount("Stop"), 0);
    EXPECT_TRUE(anim->firedTriggers().empty());
    EXPECT_TRUE(anim->GetBool("Stop")) << "clearing the history keeps the flags";
    EXPECT_EQ(anim->GetInteger("Stop"), 7);
    anim->SetTrigger("Stop");
    EXPECT_EQ(anim->TriggerCount("Stop"), 1);
}

TEST(Animator, TheHistoryKeepsTheLatestTriggersButCountsThemAll) {
    UiScene s;
    auto* anim = s.engine.CreateObject("HUD").AddComponent<Animator>();
    EXPECT_TRUE(anim->firedTriggers().empty()) << "nothing fired yet";
    // This fires T0 up to T(kHistory + 1), two more than the history holds, which pushes out T0
    // and T1. The extra T2 below pushes out the first T2, so T3 becomes the oldest entry and T2
    // the newest. The counts are kept apart from the history: T0 still reads 1 and T2 reads 2,
    // although their early entries are gone.
    for (size_t i = 0; i < Animator::kHistory + 2; ++i) anim->SetTrigger("T" + std::to_string(i));
    anim->SetTrigger("T2");
    ASSERT_EQ(anim->firedTriggers().size(), Animator::kHistory);
    EXPECT_EQ(anim->firedTriggers().front(), "T3");
    EXPECT_EQ(anim->firedTriggers().back(), "T2");
    EXPECT_EQ(anim->TriggerCount("T0"), 1);
    EXPECT_EQ(anim->TriggerCount("T2"), 2);
}
