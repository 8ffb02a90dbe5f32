// What the buildings show of their state: the logic keeps the state, the draw works out the
// look, so steps without a draw leave tints and bars as they were; and a building is a single
// object, its bars being sprites of its own.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/production/Generator1.h"
#include "game/production/HeatGlow.h"
#include "game/production/Plant.h"
#include "game/production/StatusBar.h"
#include "game/scene/BuildingKinds.h"
#include "tests/production/ProductionFixture.h"

namespace game::testing {
namespace {

using Looks = ProductionFixture;

struct ExpiringPlant {
    int32_t kind;
    bool needsGenerator;
};

TEST_F(Looks, AnExpiredPlantIsTintedAndItsBarEmptiedOnlyWhenDrawn) {
    // The tile moves on by three because a generator stands one tile east of its plant. The next
    // plant is then two tiles from that generator and does not link to it.
    Tile tile{-20, -20};
    for (const ExpiringPlant c : {ExpiringPlant{kWindTurbine, false}, ExpiringPlant{kCoalBurner, true},
                                  ExpiringPlant{kSolarPanel, true}}) {
        if (c.needsGenerator) Place(kUltraGenerator, {tile.x + 1, tile.y});
        auto* plant = Place<Plant>(c.kind, tile);
        tile.x += 3;
        ASSERT_NE(plant, nullptr);
        plant->lifetime = 2;
        // Four seconds outlast the two of life and include the later step that notices the expiry,
        // so a tint set by the logic would already be visible.
        Seconds(4);
        ASSERT_LE(plant->lifetime, 0) << c.kind;
        EXPECT_EQ(plant->spriteRenderer->color, engine::kWhite) << "kind " << c.kind << ": tinted by the logic";
        EXPECT_EQ(plant->lifeBar->size, kBarSize) << "kind " << c.kind << ": the bar was drawn by the logic";
        Draw();
        EXPECT_EQ(plant->spriteRenderer->color, plant->inactiveColor) << c.kind;
        EXPECT_EQ(plant->lifeBar->size.x, 0) << c.kind;
        // An empty bar has its centre on its left end, at 12.5 * 0 - 12.5.
        EXPECT_EQ(plant->lifeBar->offset, (engine::Vec2{-12.5f, -12.8f})) << c.kind;
    }
}

TEST_F(Looks, AGeneratorsBarAndGlowShowItsStoreWhenDrawn) {
    auto* generator = Place<Generator1>(kSmallGenerator, {0, 0});
    Frames(1);
    generator->capacity = generator->Record()->heatCapacitance / 4;
    // This only works out the fraction, a quarter here; the bar and the glow take it over in Draw.
    generator->UpdateLifeBar();
    EXPECT_FLOAT_EQ(generator->capacitybarTimer, 0.25f);
    EXPECT_EQ(generator->heatBar->size, kBarSize) << "the bar was drawn by the logic";
    EXPECT_EQ(generator->heatGlow->level(), 0) << "the glow was lit by the logic";
    Draw();
    EXPECT_FLOAT_EQ(generator->heatBar->size.x, kBarSize.x / 4);
    // The bar shrinks towards its left end, so its centre moves to 3.125 - 12.5 = -9.375.
    EXPECT_FLOAT_EQ(generator->heatBar->offset.x, 12.5f * 0.25f - 12.5f);
    EXPECT_FLOAT_EQ(generator->heatGlow->level(), 0.25f);
}

TEST_F(Looks, EveryBuildingIsOneObject) {
    Tile tile{-30, -30};
    for (const BuildingKind& kind : BuildingKinds()) {
        // Counted right around Place with no frame run in between, so that explosions of unlinked
        // plants cannot add objects to the difference.
        const size_t before = engine.ObjectCount();
        Place(kind.buildingType, tile);
        tile.x += 2;
        EXPECT_EQ(engine.ObjectCount() - before, 1u) << kind.templateName;
    }
}

}  // namespace
}  // namespace game::testing
