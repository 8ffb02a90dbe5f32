// Heat plants, their generator links and generators: heat per step, the split, conversion,
// overfill and the explosions that follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/production/Generator1.h"
#include "game/production/HeatPlants.h"
#include "game/production/Plant.h"
#include "game/production/UniversalPlantManager.h"
#include "game/ui/GUI.h"
#include "tests/production/ProductionFixture.h"

namespace game::testing {
namespace {

using HeatChain = ProductionFixture;

// Test names from the cases' own names, blanks as underscores.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& p) {
    // The test framework does not accept blanks in a parameterised test's name, so "switch off"
    // becomes switch_off. Names within one suite must stay different after the change.
    std::string n = p.param.name;
    for (char& ch : n) ch = ch == ' ' ? '_' : ch;
    return n;
}

// The generator is placed first and steps before the burner, so heat sent in one step waits in the
// store until the next. That is why the store reads 680 after the first frame, and why the power
// lags one step behind the heat.
TEST_F(HeatChain, CoalBurnerSendsItsHeatOnThreeHundredStepsThenExpires) {
    auto* generator = Place<Generator1>(kMediumGenerator, {0, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {1, 0});
    Frames(1);  // both first steps: the generator's (empty) before the burner's
    EXPECT_DOUBLE_EQ(generator->capacity, 680);
    EXPECT_EQ(burner->plantManager->generatorsAmount, 1);
    EXPECT_DOUBLE_EQ(burner->plantManager->sumEffectiveness, 1000);
    EXPECT_EQ(generator->actualHeatProducers->size(), 1u);

    Seconds(299);  // steps 2 … 300: all 680 converted each second, three times over in the stock
    // The countdown reaches 0 in the step that sends the last heat. The burner still shows its
    // active colour here, because expiry is noticed only at the next step.
    EXPECT_DOUBLE_EQ(burner->lifetime, 0);
    EXPECT_DOUBLE_EQ(stats->staticPower, 299 * 680 * 3.0);
    Draw();
    EXPECT_EQ(burner->spriteRenderer->color, burner->activeColor);

    Seconds(1);  // step 301: expired, nothing sent
    // The burner sends nothing in this step, but the generator still converts the 680 left from
    // step 300. That makes 300 conversions for 300 sendings, or 612000 in the stock.
    EXPECT_DOUBLE_EQ(stats->staticPower, 300 * 680 * 3.0);
    EXPECT_DOUBLE_EQ(generator->capacity, 0);
    Draw();
    EXPECT_EQ(burner->spriteRenderer->color, burner->inactiveColor);
    EXPECT_FLOAT_EQ(burner->lifeTimebarTimer, 0);
    EXPECT_EQ(burner->barPosition, (engine::Vec2{-12.5f, -12.8f}));
    EXPECT_EQ(burner->barScale, (engine::Vec2{0, 1}));
    EXPECT_EQ(burner->lifeBar->offset, burner->barPosition);
    EXPECT_EQ(burner->lifeBar->size.x, 0);
    EXPECT_TRUE(list.Contains(burner)) << "an expired plant stays";
}

TEST_F(HeatChain, UpgradesReachAWorkingBurnerAtItsNextStep) {
    auto* generator = Place<Generator1>(kMediumGenerator, {0, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {1, 0});
    Frames(1);
    stats->coalBurner.heatProduction = 900;
    stats->coalBurner.lifeTime = 600;
    Seconds(1);
    EXPECT_DOUBLE_EQ(generator->capacity, 900) << "the new production is sent";
    EXPECT_DOUBLE_EQ(burner->lifetime, 298) << "the running countdown is not extended";
    Draw();
    // The fraction is that of the lifetime before this step's countdown: 299 of the new 600,
    // although the lifetime already reads 298.
    EXPECT_FLOAT_EQ(burner->lifeTimebarTimer, 299.0f / 600.0f) << "the bar is drawn against the new lifetime";
}

// The heat is shared by the number of generators and not by their effectiveness: 680 / 2 gives 340
// to both, although one is rated at 1000 and the other at 100000.
TEST_F(HeatChain, TwoGeneratorsSplitTheHeat) {
    auto* east = Place<Generator1>(kMediumGenerator, {1, 0});
    auto* north = Place<Generator1>(kBigGenerator, {0, 1});
    auto* burner = Place<CoalBurner>(kCoalBurner, {0, 0});
    Frames(1);
    EXPECT_EQ(burner->plantManager->generatorsAmount, 2);
    EXPECT_DOUBLE_EQ(burner->plantManager->sumEffectiveness, 1000 + 100000);
    EXPECT_EQ(burner->plantManager->generators[UniversalPlantManager::kEast].get(), east);
    EXPECT_EQ(burner->plantManager->generators[UniversalPlantManager::kNorth].get(), north);
    EXPECT_DOUBLE_EQ(east->capacity, 340);
    EXPECT_DOUBLE_EQ(north->capacity, 340);
}

// An undersized generator: its store grows by the surplus each second and it explodes on the
// first step that leaves more than its limit; the plants beside it follow at their next check.
struct Overfill {
    int32_t generator;
    int burners;
    double conversion, limit;
    // Counted in steps after the first frame, whose heat only fills the store. With two burners a
    // medium generator gets 1360 and converts 1000, so 360 more is left over each second: 27 * 360
    // = 9720 is within 10000, 28 * 360 = 10080 is over it. The small one is left with 680 - 10 =
    // 670 at once, far above 100.
    int explodesAtSecond;
};

class Overfills : public ProductionFixture, public ::testing::WithParamInterface<Overfill> {};

TEST_P(Overfills, GeneratorStoreGrowsByTheSurplusAndExplodesOverItsLimit) {
    const Overfill c = GetParam();
    auto* generator = Place<Generator1>(c.generator, {0, 0});
    std::vector<engine::Ref<CoalBurner>> burners;
    // There are two places for burners, so a case may ask for two at most.
    const Tile sides[] = {{1, 0}, {-1, 0}};
    for (int i = 0; i < c.burners; ++i) burners.emplace_back(Place<CoalBurner>(kCoalBurner, sides[i]));
    const double heat = 680.0 * c.burners;
    Frames(1);
    for (int k = 1; k < c.explodesAtSecond; ++k) {
        Seconds(1);
        ASSERT_TRUE(generator) << "exploded early, at second " << k;
        // This is the store after the burners have added their heat again, so it may read above
        // the limit without an explosion: at second 27 it holds 1360 + 9720 = 11080. The limit is
        // tested earlier in the step, straight after the conversion.
        EXPECT_DOUBLE_EQ(generator->capacity, heat + k * (heat - c.conversion)) << "second " << k;
    }
    // The reference turns false once its object is destroyed, which a plain pointer cannot show,
    // so it has to be taken before the step that explodes.
    engine::Ref<Generator1> gone(generator);
    Seconds(1);
    EXPECT_FALSE(gone) << "explodes at second " << c.explodesAtSecond;
    EXPECT_TRUE(ExplosionShown());
    for (const auto& b : burners) EXPECT_TRUE(b) << "the burners go at their next check";
    Seconds(1);
    // An exploded plant is switched off first and removed later, so a burner counts as gone in
    // either state.
    for (const auto& b : burners) EXPECT_FALSE(b && b->gameObject().activeSelf());
    EXPECT_TRUE(list.items().empty()) << list.items().size() << " buildings still listed";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Overfills,
                         ::testing::Values(Overfill{kSmallGenerator, 1, 10, 100, 1},
                                           Overfill{kMediumGenerator, 2, 1000, 10000, 28}));

TEST_F(HeatChain, LosingOneOfTwoGeneratorsLeavesTheOtherLinked) {
    // Its first conversion leaves 340 - 10 = 330 in a store limited to 100.
    Place(kSmallGenerator, {1, 0});  // 340 a second is far too much for it
    auto* medium = Place<Generator1>(kMediumGenerator, {-1, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {0, 0});
    Frames(1);
    Seconds(1);  // the small one explodes at its step; it is removed at the end of that frame
    EXPECT_EQ(burner->plantManager->generatorsAmount, 2) << "still there when the burner checked";
    EXPECT_DOUBLE_EQ(medium->capacity, 340);
    Seconds(1);
    ASSERT_TRUE(burner->gameObject().activeSelf());
    EXPECT_EQ(burner->plantManager->generatorsAmount, 1);
    EXPECT_DOUBLE_EQ(burner->plantManager->sumEffectiveness, 1000);
    EXPECT_DOUBLE_EQ(medium->capacity, 680) << "the whole heat goes to the one left";
}

// The list and the tile table are updated at different times: Explode takes the generator off the
// list itself, while the table gives it back until the object is removed. Code that asks both
// within that frame gets two different answers.
TEST_F(HeatChain, ExplodedGeneratorIsUnlistedAtOnceAndFreesItsTileAtTheEndOfTheFrame) {
    auto* generator = Place<Generator1>(kSmallGenerator, {3, 4});
    Frames(1);
    generator->Explode();
    EXPECT_FALSE(list.Contains(generator));
    EXPECT_EQ(pos.Get({3, 4}), generator);
    Frames(1);
    EXPECT_EQ(pos.Get({3, 4}), nullptr);
    EXPECT_TRUE(ExplosionShown());
}

// One conversion step of a generator with something in its store: at most its rate is turned
// into power, and it explodes only when what is left is over its limit (read at that moment).
struct Conversion {
    const char* name;
    // The store before the step, the limit it is tested against and the heat turned into power.
    double stored, limit, converted;
    bool explodes;
};

class Conversions : public ProductionFixture, public ::testing::WithParamInterface<Conversion> {};

TEST_P(Conversions, ConvertUpToTheRateThenTestTheLimit) {
    const Conversion c = GetParam();
    // Set on the shared record and not on the generator, which takes its limit from there.
    stats->smallGenerator.heatCapacitance = c.limit;
    auto* generator = Place<Generator1>(kSmallGenerator, {0, 0});
    generator->capacity = c.stored;  // a rate of 10
    engine::Ref<Generator1> ref(generator);
    Frames(1);  // the first step, at once
    // The power is credited even when the generator then explodes: the 110.5 case still yields 10
    // * 3 = 30 before the remaining 100.5 is found to be over 100. With 110 stored exactly 100
    // remains, which is allowed.
    EXPECT_DOUBLE_EQ(stats->staticPower, c.converted * 3) << c.name;
    EXPECT_EQ(list.items().size(), c.explodes ? 0u : 1u) << c.name;
    ASSERT_EQ(bool(ref), !c.explodes) << c.name;
    // After an explosion there is no generator left to read the store and the bar from.
    if (!ref) return;
    EXPECT_DOUBLE_EQ(ref->capacity, c.stored - c.converted) << c.name;
    EXPECT_FLOAT_EQ(ref->capacitybarTimer, float(c.stored - c.converted) / float(c.limit)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    SmallGenerator, Conversions,
    ::testing::Values(Conversion{"less than the rate", 5, 100, 5, false},
                      Conversion{"exactly the rate", 10, 100, 10, false},
                      Conversion{"back to the limit", 110, 100, 10, false},
                      Conversion{"just over the limit", 110.5, 100, 10, true},
                      Conversion{"raised limit", 150, 200, 10, false}),
    CaseName<Conversion>);

TEST_F(HeatChain, SmallGeneratorKeepsUpWithASolarPanel) {
    auto* generator = Place<Generator1>(kSmallGenerator, {0, 0});
    Place<SolarPanel>(kSolarPanel, {0, -1});
    Frames(1);
    // Ten steps in all: the first finds the store empty and the nine after it convert 10 each,
    // which gives 270 in the stock.
    Seconds(9);
    ASSERT_TRUE(generator);
    EXPECT_DOUBLE_EQ(generator->capacity, 10);  // this second's heat, converted at the next step
    EXPECT_DOUBLE_EQ(stats->staticPower, 9 * 10 * 3.0);
}

// Neighbours that do not count: no plant survives its first frame with them alone.
struct Unlinked {
    const char* name;
    bool withGenerator;
    Tile generatorTile;
};

class UnlinkedPlants : public ProductionFixture, public ::testing::WithParamInterface<Unlinked> {};

TEST_P(UnlinkedPlants, ExplodeOnTheirFirstFrameAndAreNoLongerSaved) {
    const Unlinked c = GetParam();
    if (c.withGenerator) Place(kMediumGenerator, c.generatorTile);
    auto* burner = Place<CoalBurner>(kCoalBurner, {0, 0});
    // The burner object outlives its explosion for a while, so the reference is used to see both
    // the switching off and the later removal.
    engine::Ref<engine::GameObject> object(&burner->gameObject());
    Frames(1);
    EXPECT_FALSE(object->activeSelf()) << c.name;
    EXPECT_FALSE(list.Contains(burner)) << c.name;
    EXPECT_TRUE(ExplosionShown()) << c.name;
    EXPECT_EQ(pos.Get({0, 0}), nullptr) << c.name << ": its tile reads as free at once";
    Frames(54);  // removed 0.9 s later; the explosion went after 0.6 s
    EXPECT_FALSE(object) << c.name;
    EXPECT_FALSE(ExplosionShown()) << c.name;
}

// A link needs a shared edge, so a generator on the diagonal tile or with a free tile between
// counts as little as none. The empty tile of the first case is not used.
INSTANTIATE_TEST_SUITE_P(Neighbours, UnlinkedPlants,
                         ::testing::Values(Unlinked{"alone", false, {}}, Unlinked{"diagonal", true, {1, 1}},
                                           Unlinked{"two tiles away", true, {2, 0}}),
                         CaseName<Unlinked>);

TEST_F(HeatChain, BurnerExplodesAtTheCheckAfterItsGeneratorIsGone) {
    auto* generator = Place<Generator1>(kMediumGenerator, {0, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {0, 1});
    // The burner has stepped on frames 1 and 61. The single frame after Destroy is frame 121, its
    // third step, and the generator is removed only at the end of that frame.
    Seconds(2);
    engine.Destroy(generator->gameObject());
    Frames(1);
    EXPECT_TRUE(burner->gameObject().activeSelf()) << "linked while its generator is still there";
    Seconds(1);
    EXPECT_FALSE(burner->gameObject().activeSelf());
    EXPECT_TRUE(ExplosionShown());
}

TEST_F(HeatChain, ExpiredPlantOutlivesItsGenerator) {
    auto* generator = Place<Generator1>(kMediumGenerator, {0, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {0, 1});
    // A plant with no life left is not tested for links, so three more steps without a generator
    // do not make it explode.
    burner->lifetime = 0;  // as restored from a save
    Frames(1);
    engine.Destroy(generator->gameObject());
    Seconds(3);
    EXPECT_TRUE(burner->gameObject().activeSelf());
    EXPECT_TRUE(list.Contains(burner));
}

// A lifetime written right after creation, as the layout restore does, is what every plant
// kind counts down from: its own start-up does not set it again.
class RestoredLifetimes : public ProductionFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RestoredLifetimes, EveryPlantKindKeepsTheLifetimeItWasGiven) {
    const int32_t kind = GetParam();
    const bool turbine = kind == kWindTurbine;
    if (!turbine) Place(kUltraGenerator, {1, 0});
    // A wind turbine needs no generator and has not begun its countdown by the end of the first
    // frame, so it keeps 120 where the other kinds have already used one step and read 119.
    auto* plant = Place<Plant>(kind, {0, 0});
    ASSERT_NE(plant, nullptr) << kind;
    plant->lifetime = 120;
    plant->UpdateLifeBar();
    Frames(1);
    ASSERT_TRUE(plant->gameObject().activeSelf()) << kind;
    EXPECT_DOUBLE_EQ(plant->lifetime, turbine ? 120 : 119) << "kind " << kind;
}

INSTANTIATE_TEST_SUITE_P(PlantKinds, RestoredLifetimes,
                         ::testing::Values(0, 10, 12, 16, 17, 18, 19, 20, 21, 25, 26, 28, 29, 30, 33));

TEST_F(HeatChain, RenewedPlantChecksItsLinksOnlyAfterItsFirstProducingStep) {
    unlockedTech[9] = 1;
    stats->autoReplacing = true;
    // Enough for one renewal at 155000 but not for a second.
    stats->money = 200000;
    auto* generator = Place<Generator1>(kMediumGenerator, {0, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {1, 0});
    burner->lifetime = 0;
    Frames(1);  // linked at the first frame, then renewed at the expired first step
    ASSERT_DOUBLE_EQ(burner->lifetime, 300);
    engine.Destroy(generator->gameObject());
    Seconds(1);
    EXPECT_TRUE(burner->gameObject().activeSelf()) << "the step after a renewal produces without a check";
    EXPECT_DOUBLE_EQ(burner->lifetime, 299);
    Seconds(1);
    EXPECT_FALSE(burner->gameObject().activeSelf()) << "the next one checks";
}

TEST_F(HeatChain, LosingSolarPanelsRaisesTheWarningOnceUntilItIsClosed) {
    auto* gui = engine.CreateObject("HUD").AddComponent<Voltmere::GUI>();
    auto* panel = engine.CreateObject("DestroyWarningPanel").AddComponent<engine::Animator>();
    gui->destroyPanelAnim = panel;
    // Neither panel has a generator, so both are lost in the same first frame, and the two losses
    // must share one warning.
    Place(kSolarPanel, {0, 0});
    Place(kSolarPanel, {5, 5});
    Frames(1);
    EXPECT_TRUE(stats->destroyWarning);
    // At 60 frames a second the delay of 0.8 s is 48 frames: 46 fall just short of it, and the
    // next 4 carry it past.
    Frames(46);
    EXPECT_EQ(panel->TriggerCount("Show"), 0) << "shown 0.8 s later";
    Frames(4);
    EXPECT_EQ(panel->TriggerCount("Show"), 1);
    Seconds(1);
    EXPECT_EQ(panel->TriggerCount("Show"), 1) << "the second loss adds nothing while it is open";

    gui->DestroyWarningPanel();
    Place(kSolarPanel, {9, 9});
    // One second covers both the first frame, in which the panel is lost, and the 48 frames of
    // delay.
    Seconds(1);
    EXPECT_EQ(panel->TriggerCount("Show"), 2) << "closed, it is raised again";
}

// Automatic renewal of an expired burner at its expired step.
struct Renewal {
    const char* name;
    bool techUnlocked, autoReplacing;
    double money;
    bool renewed;
};

class AutoReplace : public ProductionFixture, public ::testing::WithParamInterface<Renewal> {};

// Renewal needs all three conditions at once, and the other cases each take away one. It costs
// 155000, so 200000 falls to 45000, while 100000 is too little and stays untouched.
TEST_P(AutoReplace, NeedsTechnologySwitchAndMoney) {
    const Renewal c = GetParam();
    unlockedTech[9] = c.techUnlocked ? 1 : 0;
    stats->autoReplacing = c.autoReplacing;
    stats->money = c.money;
    auto* generator = Place<Generator1>(kMediumGenerator, {0, 0});
    auto* burner = Place<CoalBurner>(kCoalBurner, {1, 0});
    burner->lifetime = 0;
    Frames(1);
    EXPECT_DOUBLE_EQ(stats->money, c.renewed ? c.money - 155000 : c.money) << c.name;
    EXPECT_DOUBLE_EQ(burner->lifetime, c.renewed ? 300 : 0) << c.name;
    // The step that renews the burner sends no heat; production begins with the one after.
    EXPECT_DOUBLE_EQ(generator->capacity, 0) << c.name;
    Seconds(1);
    EXPECT_DOUBLE_EQ(generator->capacity, c.renewed ? 680 : 0) << c.name << ": produces at the next step";
}

INSTANTIATE_TEST_SUITE_P(Conditions, AutoReplace,
                         ::testing::Values(Renewal{"all", true, true, 200000, true},
                                           Renewal{"switch off", true, false, 200000, false},
                                           Renewal{"not researched", false, true, 200000, false},
                                           Renewal{"short of money", true, true, 100000, false}),
                         CaseName<Renewal>);

}  // namespace
}  // namespace game::testing
