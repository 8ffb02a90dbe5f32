// The wind turbine's own step, and what taps on plants and generators do.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/production/Generator1.h"
#include "game/production/HeatPlants.h"
#include "game/production/UniversalPlantManager.h"
#include "game/production/WindTurbine.h"
#include "game/ui/GUI.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "tests/production/ProductionFixture.h"

namespace game::testing {
namespace {

using Taps = ProductionFixture;

// A turbine starts with a lifetime of five steps and each of them adds 1.5 to staticPower, three
// lots of 0.5. Five seconds therefore give 5 x 1.5 = 7.5 and bring lifetime down to 0.
TEST_F(Taps, WindTurbineAddsItsPowerFiveTimesThenStops) {
    auto* turbine = Place<WindTurbine>(kWindTurbine, {0, 0});
    Frames(1);  // found alive: produces from the next step on
    EXPECT_DOUBLE_EQ(stats->staticPower, 0);
    EXPECT_FALSE(turbine->animator->GetBool(WindTurbine::kStopFlag));
    Seconds(5);
    EXPECT_DOUBLE_EQ(stats->staticPower, 7.5) << "5 x 0.5, three times over";
    EXPECT_DOUBLE_EQ(turbine->lifetime, 0);
    EXPECT_TRUE(turbine->animator->GetBool(WindTurbine::kStopFlag));
    Draw();
    EXPECT_EQ(turbine->spriteRenderer->color, turbine->inactiveColor);
    // Three more seconds with the same total show that a turbine at lifetime 0 has stopped adding
    // power, not merely raised its stop flag.
    Seconds(3);
    EXPECT_DOUBLE_EQ(stats->staticPower, 7.5);
}

// Covers renewal by hand: the tap takes 1 from the money (10 to 9), sets lifetime back to 5 and is
// counted once. The second tap finds a lifetime above 0, so it must not charge again.
TEST_F(Taps, ExpiredTurbineIsRenewedForItsPrice) {
    auto* turbine = Place<WindTurbine>(kWindTurbine, {0, 0});
    Frames(1);
    Seconds(5);
    stats->money = 10;
    turbine->Tap();
    EXPECT_DOUBLE_EQ(stats->money, 9);
    EXPECT_DOUBLE_EQ(turbine->lifetime, 5);
    EXPECT_EQ(stats->achiv_windTurbineClicks, 1);
    Draw();
    EXPECT_EQ(turbine->spriteRenderer->color, turbine->activeColor);
    turbine->Tap();
    EXPECT_DOUBLE_EQ(stats->money, 9) << "a working turbine ignores taps";

    // Automatic replacing is switched on only now, while the tapped turbine still has its new life
    // ahead. Six seconds cover that life: 7.5 from the first plus 7.5 from the second makes 15,
    // and the money stays at 9.
    unlockedTech[3] = 1;
    stats->autoReplacing = true;
    Seconds(6);
    EXPECT_DOUBLE_EQ(stats->money, 9) << "renewed by the tap, it is not paid for again";
    EXPECT_DOUBLE_EQ(stats->staticPower, 15);
}

TEST_F(Taps, RenewalWithoutTheMoneyChangesNothing) {
    auto* turbine = Place<WindTurbine>(kWindTurbine, {0, 0});
    // Setting lifetime directly saves playing through five seconds and leaves staticPower
    // untouched by a first life.
    turbine->lifetime = 0;
    Frames(1);
    // Half of the price of 1, so the tap has to be refused as a whole: no part payment, no new
    // lifetime and no click counted.
    stats->money = 0.5;
    turbine->Tap();
    EXPECT_DOUBLE_EQ(stats->money, 0.5);
    EXPECT_DOUBLE_EQ(turbine->lifetime, 0);
    EXPECT_EQ(stats->achiv_windTurbineClicks, 0);
}

// Automatic renewal takes its own steps: one frame finds the turbine expired and raises the stop
// flag, the next step pays 1 and restores lifetime to 5, and production resumes a step later. That
// is why staticPower is still 0 right after the renewal and 1.5 one second on.
TEST_F(Taps, ExpiredTurbineRenewsItselfOnceResearched) {
    unlockedTech[3] = 1;
    stats->autoReplacing = true;
    stats->money = 10;
    auto* turbine = Place<WindTurbine>(kWindTurbine, {0, 0});
    turbine->lifetime = 0;
    Frames(1);  // found expired
    EXPECT_TRUE(turbine->animator->GetBool(WindTurbine::kStopFlag));
    Seconds(1);  // renewed at the step after that, and found alive
    EXPECT_DOUBLE_EQ(stats->money, 9);
    EXPECT_DOUBLE_EQ(turbine->lifetime, 5);
    EXPECT_FALSE(turbine->animator->GetBool(WindTurbine::kStopFlag));
    EXPECT_DOUBLE_EQ(stats->staticPower, 0);
    Seconds(1);
    EXPECT_DOUBLE_EQ(stats->staticPower, 1.5);
    EXPECT_EQ(stats->achiv_windTurbineClicks, 0) << "only taps are counted";
}

TEST_F(Taps, ExpiredBurnerIsRenewedByATapWhenTheMoneyIsThere) {
    auto* gui = engine.CreateObject("HUD").AddComponent<Voltmere::GUI>();
    // The refused tap below reports through this text, so it has to be in place before the first
    // Tap().
    gui->messageText = engine.CreateObject("Message").AddComponent<engine::Text>();
    Place(kMediumGenerator, {0, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {1, 0});
    burner->lifetime = 0;
    Frames(1);
    // The renewal costs 155000, as 200000 falling to 45000 shows further down. With 100000 the tap
    // may only show the message, leaving money and lifetime as they were.
    stats->money = 100000;
    burner->Tap();
    EXPECT_DOUBLE_EQ(stats->money, 100000);
    EXPECT_DOUBLE_EQ(burner->lifetime, 0);
    EXPECT_EQ(gui->messageText->text, LocalizedUpper(engine, "STRING_MESSAGES_NOTENOUGHMONEY"));
    stats->money = 200000;
    burner->Tap();
    EXPECT_DOUBLE_EQ(stats->money, 45000);
    EXPECT_DOUBLE_EQ(burner->lifetime, 300);
    Draw();
    EXPECT_EQ(burner->spriteRenderer->color, burner->activeColor);
}

// The turbine is expired and the money of 10 covers its price of 1, so a tap would renew it if no
// mode were on. Unchanged money and lifetime can then only come from the mode.
TEST_F(Taps, BuildAndDeleteModesBlockTaps) {
    auto* gui = engine.CreateObject("HUD").AddComponent<Voltmere::GUI>();
    auto* turbine = Place<WindTurbine>(kWindTurbine, {0, 0});
    turbine->lifetime = 0;
    Frames(1);
    stats->money = 10;
    // Looping over pointers to the flags switches on one mode at a time, so each has to block the
    // tap by itself.
    for (bool* mode : {&gui->buildMode, &gui->deleteMode}) {
        *mode = true;
        turbine->Tap();
        *mode = false;
    }
    EXPECT_DOUBLE_EQ(stats->money, 10);
    EXPECT_DOUBLE_EQ(turbine->lifetime, 0);
}

// Adds an InfoWindow with its text fields to the production fixture, so that tests can tap a
// building and read what the window was given.
class InfoWindowTaps : public ProductionFixture {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand,
        // and before anything is built on it.
        ProductionFixture::SetUp();
        engine::GameObject& object = engine.CreateObject("InfoWindow");
        window = object.AddComponent<InfoWindow>();
        // The loop goes over the addresses of the window's pointers, so each assignment lands in
        // the window itself. Every field gets a Text of its own; sharing one would let a later
        // value overwrite an earlier one.
        for (auto* text : {&window->ppProducesTxt, &window->ppConGenTxt, &window->ppGenEffTxt, &window->genEffTxt,
                           &window->genConPPTxt})
            *text = object.AddComponent<engine::Text>();
    }
    InfoWindow* window = nullptr;
};

// The burner sits between two generators, hence the link count of 2.
TEST_F(InfoWindowTaps, WorkingPlantShowsItsProductionAndLinks) {
    Place(kMediumGenerator, {1, 0});
    Place(kBigGenerator, {-1, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {0, 0});
    Frames(1);
    burner->Tap();
    EXPECT_EQ(window->ppConGenTxt->text, "2");
    EXPECT_EQ(window->ppProducesTxt->text, IntegerSystem(680, true));
    // The big generator alone shows 100000 in the last test, so the medium one accounts for the
    // other 1000 of this sum.
    EXPECT_EQ(window->ppGenEffTxt->text, IntegerSystem(101000, true));
    const engine::Vec3 at = Grid::Centre({0, 0});
    // The window is placed 60 units above the centre of the tapped plant's cell, at depth 0.
    EXPECT_EQ(window->windowWorldPosition, (engine::Vec3{at.x, at.y + 60, 0}));
}

TEST_F(InfoWindowTaps, NothingOpensInBuildOrDeleteMode) {
    auto* gui = engine.CreateObject("HUD").AddComponent<Voltmere::GUI>();
    auto* generator = Place<Generator1>(kMediumGenerator, {1, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {0, 0});
    // After this frame both buildings are running, so their taps would open the window if no mode
    // were on. Text fields that are still empty at the end show that neither tap wrote to it.
    Frames(1);
    for (bool* mode : {&gui->buildMode, &gui->deleteMode}) {
        *mode = true;
        burner->Tap();
        generator->Tap();
        *mode = false;
    }
    EXPECT_EQ(window->ppConGenTxt->text, "");
    EXPECT_EQ(window->genConPPTxt->text, "");
}

TEST_F(InfoWindowTaps, GeneratorShowsEveryPlantThatEverFedIt) {
    auto* generator = Place<Generator1>(kBigGenerator, {0, 0});
    Place(kCoalBurner, {1, 0});
    auto* second = Place<CoalBurner>(kCoalBurner, {0, 1});
    // The generator has to meet both burners before one is destroyed; without this frame the
    // second would never have been counted.
    Frames(1);
    engine.Destroy(second->gameObject());
    Seconds(2);
    generator->Tap();
    EXPECT_EQ(window->genConPPTxt->text, "2") << "gone plants stay counted";
    EXPECT_EQ(window->genEffTxt->text, IntegerSystem(100000, true));
}

}  // namespace
}  // namespace game::testing
