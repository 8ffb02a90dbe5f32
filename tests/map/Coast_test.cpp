// The coast piece of a tile corner, by which of its four tiles are land; and the sea's motion.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/map/Coast.h"
#include "game/map/SeaMotion.h"

namespace game {
namespace {

struct CoastCase {
    const char* name;
    CornerLand land;
    const char* piece;
};

// Tiles around the corner: top-left, top-right, bottom-left, bottom-right.
const CoastCase kCoastCases[] = {
    {"open sea", {false, false, false, false}, ""},
    {"inland", {true, true, true, true}, ""},
    {"point of land at the top left", {true, false, false, false}, "coast_1"},
    {"point of land at the bottom right", {false, false, false, true}, "coast_8"},
    {"beach along the bottom", {false, false, true, true}, "coast_12"},
    {"beach along the left", {true, false, true, false}, "coast_5"},
    {"two points across a corner", {false, true, true, false}, "coast_6"},
    {"inner bend with sea at the top right", {true, false, true, true}, "coast_13"},
    {"inner bend with sea at the bottom left", {true, true, false, true}, "coast_11"},
};

TEST(Coast, EachCornerGetsThePieceOfItsLandTiles) {
    for (const CoastCase& c : kCoastCases) EXPECT_EQ(CoastPiece(c.land), c.piece) << c.name;
}

TEST(SeaMotion, CrestGroupsSwellInTurnAndAGroupIsWrittenOnlyWhenItsStrengthChanges) {
    engine::Engine engine;
    engine::GameObject& sea = engine.CreateObject("Map");
    auto* motion = sea.AddComponent<SeaMotion>();
    engine::SpriteRenderer* waves[SeaMotion::kGroups];
    for (auto*& w : waves) {
        w = engine.CreateObject("Wave", &sea).AddComponent<engine::SpriteRenderer>();
        motion->Add(*w);
    }
    engine.RunFrame();
    EXPECT_TRUE(motion->moving());
    EXPECT_EQ(motion->strength(0), 0);
    EXPECT_EQ(motion->strength(2), SeaMotion::kSteps) << "half a period on";
    EXPECT_EQ(waves[2]->color.a, 1);

    // A quarter period later each group stands where the one after it stood.
    const int before[] = {motion->strength(0), motion->strength(1), motion->strength(2), motion->strength(3)};
    for (int i = 0; i < 120; ++i) engine.RunFrame();  // 2 s of 8
    for (int g = 0; g < SeaMotion::kGroups; ++g) {
        EXPECT_EQ(motion->strength(g), before[(g + 1) % SeaMotion::kGroups]) << "group " << g;
        EXPECT_FLOAT_EQ(waves[g]->color.a, static_cast<float>(motion->strength(g)) / SeaMotion::kSteps);
    }

    // One more frame moves group 0 too little to step: its waves are not written.
    waves[0]->color.a = 0.123f;
    engine.RunFrame();
    EXPECT_EQ(motion->strength(0), before[1]);
    EXPECT_EQ(waves[0]->color.a, 0.123f);
}

}  // namespace
}  // namespace game
