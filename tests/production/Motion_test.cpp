// What plants and generators show of their work: a turning rotor, smoke or a glow while working,
// still and dark once expired; a generator's glow while it turns heat into power.
#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/production/Generator1.h"
#include "game/production/HeatGlow.h"
#include "game/production/HeatPlants.h"
#include "game/production/PlantMotion.h"
#include "game/production/WindTurbine.h"
#include "game/scene/BuildingKinds.h"
#include "tests/production/ProductionFixture.h"

namespace game::testing {
namespace {

// Frames as the window runs them: the moving parts are posed before each draw.
class Motion : public ProductionFixture {
protected:
    void DrawnFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            Draw();
            sprites().PoseMotions(engine.clock().time());
        }
    }
    engine::SpriteRegistry& sprites() { return *engine.services().sprites; }
};

PlantMotion& MotionOf(const Building& b) {
    PlantMotion* m = b.gameObject().GetComponent<PlantMotion>();
    EXPECT_NE(m, nullptr);
    return *m;
}

TEST_F(Motion, ATurbinesRotorTurnsWhileItWorksStopsWhenItExpiresAndTurnsAgainWhenRenewed) {
    auto* turbine = Place<WindTurbine>(kWindTurbine, {0, 0});
    PlantMotion& motion = MotionOf(*turbine);
    const engine::SpriteRenderer& rotor = *motion.part;
    DrawnFrames(2);
    EXPECT_TRUE(motion.moving());
    const float early = rotor.angle;
    DrawnFrames(10);
    EXPECT_LT(rotor.angle, early) << "turning clockwise";

    Seconds(6);  // five seconds of life
    ASSERT_DOUBLE_EQ(turbine->lifetime, 0);
    EXPECT_FALSE(motion.moving());
    EXPECT_EQ(sprites().motionCount(), 0u) << "a still rotor is not posed";
    const float stopped = rotor.angle;
    DrawnFrames(30);
    EXPECT_EQ(rotor.angle, stopped);
    EXPECT_EQ(rotor.color, turbine->inactiveColor);

    stats->money = 10;
    turbine->Tap();
    Seconds(1);  // the next step finds it alive
    EXPECT_TRUE(motion.moving());
    EXPECT_EQ(rotor.color, engine::kWhite);
}

TEST_F(Motion, ABurnerSmokesWhileItWorksAndItsGeneratorGlowsThenBothGoOut) {
    auto* generator = Place<Generator1>(kMediumGenerator, {0, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {1, 0});
    PlantMotion& smoke = MotionOf(*burner);
    Frames(2);
    EXPECT_TRUE(smoke.moving());
    EXPECT_TRUE(smoke.part->visible);
    ASSERT_NE(generator->heatGlow.get(), nullptr);
    DrawnFrames(120);
    EXPECT_GT(generator->heatGlow->level(), 0) << "converting, though the store empties every second";
    EXPECT_GT(generator->heatGlow->part->color.a, 0);

    Seconds(299);
    DrawnFrames(60);  // the burner has expired; the generator has nothing left to convert
    EXPECT_FALSE(smoke.moving());
    EXPECT_FALSE(smoke.part->visible);
    EXPECT_EQ(generator->heatGlow->level(), 0);
    EXPECT_EQ(generator->heatGlow->part->color.a, 0);
}

TEST_F(Motion, ADestroyedWorkingPlantIsNoLongerPosed) {
    Place<Generator1>(kMediumGenerator, {0, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {1, 0});
    DrawnFrames(2);
    ASSERT_TRUE(MotionOf(*burner).moving());
    const size_t posed = sprites().motionCount();
    engine.Destroy(burner->gameObject());
    DrawnFrames(2);  // would pose a destroyed part
    EXPECT_EQ(sprites().motionCount(), posed - 1);
}

TEST_F(Motion, EveryPlantKindHasAMovingPart) {
    Tile tile{-20, -20};
    for (const BuildingKind& kind : BuildingKinds()) {
        if (kind.family != KindFamily::HeatPlant && kind.family != KindFamily::WindTurbine) continue;
        Place(kind.buildingType, tile);
        tile.x += 2;  // apart, so no link check finds a neighbour
        const engine::GameObject* object = engine.Find(std::string(kind.templateName) + "(Clone)");
        ASSERT_NE(object, nullptr) << kind.templateName;
        const PlantMotion* motion = object->GetComponent<PlantMotion>();
        ASSERT_NE(motion, nullptr) << kind.templateName;
        EXPECT_NE(motion->part.get(), nullptr) << kind.templateName;
    }
}

}  // namespace
}  // namespace game::testing
