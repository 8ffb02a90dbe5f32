// The tutorial hand's pulse: 1 to 1.2 and back while shown, endlessly; hidden, back at 1.
#include "game/ui/HandBlink.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

namespace game {
namespace {

// Runs the pulse on one object in an otherwise empty engine and reads its x scale at chosen
// moments. Time passes only through Seconds, which turns seconds into frames of 1/60 s, so 0.25 s
// is 15 frames.
class HandBlinkTest : public ::testing::Test {
protected:
    HandBlinkTest() {
        engine::ResetStatics();
        engine.Batch([&] { hand = &engine.CreateObject("Hand"); hand->AddComponent<HandBlink>(); });
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.RunFrame();
    }
    float Scale() const { return hand->transform().localScale().x; }

    engine::Engine engine;
    engine::GameObject* hand = nullptr;
};

TEST_F(HandBlinkTest, GrowsAndShrinksWhileShownEveryHalfSecond) {
    engine.RunFrame();
    const struct {
        double at;
        float scale;
    } kBeats[] = {{0.5, HandBlink::kScale}, {1.0, 1}, {1.5, HandBlink::kScale}, {2.0, 1}};
    double now = 0;
    for (const auto& beat : kBeats) {
        // Seconds counts from the current frame, so only the difference to the last beat is run:
        // 30 frames each time.
        Seconds(beat.at - now);
        now = beat.at;
        EXPECT_NEAR(Scale(), beat.scale, 0.01f) << "at " << beat.at << " s";
    }
}

TEST_F(HandBlinkTest, HidingStopsThePulseAtScaleOneAndShowingStartsItThereAgain) {
    Seconds(0.3);
    ASSERT_GT(Scale(), 1.05f);
    hand->SetActive(false);
    EXPECT_EQ(Scale(), 1);
    hand->SetActive(true);
    EXPECT_EQ(Scale(), 1);
    // A resumed pulse would now be at 0.3 + 0.25 = 0.55 s, close to its peak; a new one is only
    // halfway to it.
    Seconds(0.25);
    EXPECT_GT(Scale(), 1);
    EXPECT_LT(Scale(), HandBlink::kScale - 0.05f);  // a new pulse, not the old one resumed
}

}  // namespace
}  // namespace game
