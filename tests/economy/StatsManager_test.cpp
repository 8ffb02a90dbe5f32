// The economy manager: start paths, prestige multiplier, AddPower, the tick, capacity, conversion
// and the colour of the power text, and the gas burner's price label, on a real engine run frame by frame.
#include "game/economy/StatsManager.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/ui/GasBurnerPrice.h"
#include "game/ui/GUI.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

// RunSeconds turns seconds into frames with this, so it has to match the time one RunFrame() adds
// to the engine's clock.
constexpr int kFramesPerSecond = 60;

// Runs the manager on a real engine with a preference store of its own. Tests fill the store
// before Create(), because the manager reads it while being created, and set the manager's fields
// after Create() but before the frames that use them.
class StatsManagerTest : public ::testing::Test {
protected:
    StatsManagerTest() {
        // Instance and STATS_LOADED are static and would otherwise carry over from the test
        // before.
        engine::ResetStatics();
        engine.services().prefs = &prefs;
    }

    StatsManager& Create() {
        stats = engine.CreateObject("StatsManager").AddComponent<StatsManager>();
        return *stats;
    }
    // A HUD with only its three resource texts, the way the economy talks to it.
    Voltmere::GUI& CreateHud() {
        engine::GameObject& hud = engine.CreateObject("GUI");
        auto* gui = hud.AddComponent<Voltmere::GUI>();
        gui->powerText = engine.CreateObject("PowerText").AddComponent<engine::Text>();
        gui->moneyText = engine.CreateObject("MoneyText").AddComponent<engine::Text>();
        gui->researchText = engine.CreateObject("ResearchText").AddComponent<engine::Text>();
        return *gui;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // The first frame (t = 0) and then whole seconds: the tick runs at t = 1, 2, …
    void RunSeconds(int seconds) { Frames(seconds * kFramesPerSecond + (engine.clock().frameCount == 0 ? 1 : 0)); }

    // Declared before the engine, which holds a pointer to it: members are destroyed in reverse
    // order, so the store outlives the engine.
    engine::PreferenceStore prefs;
    engine::Engine engine;
    StatsManager* stats = nullptr;
};

TEST_F(StatsManagerTest, NewGameWithoutBuildingsSellsNothing) {
    Create();
    EXPECT_EQ(StatsManager::Instance.get(), stats);
    // Creating the manager is not enough to set this flag; it is set only once frames run.
    EXPECT_FALSE(StatsManager::STATS_LOADED.get());
    RunSeconds(3);
    EXPECT_TRUE(StatsManager::STATS_LOADED.get());
    EXPECT_DOUBLE_EQ(stats->pwrCapacitance, 200);
    EXPECT_DOUBLE_EQ(stats->powerConvertion, 0);
    EXPECT_DOUBLE_EQ(stats->money, 0);
    EXPECT_TRUE(prefs.HasKey("new_income"));
    EXPECT_FLOAT_EQ(prefs.GetFloat("new_income"), 0.19f);
}

// 100 is what the field holds on creation; the first frame replaces it with the computed capacity,
// 200 without batteries, well before the first tick at t = 1.
TEST_F(StatsManagerTest, BeforeTheFirstFrameCapacityIsTheSceneValue) {
    Create();
    EXPECT_DOUBLE_EQ(stats->pwrCapacitance, 100);
    Frames(1);
    EXPECT_DOUBLE_EQ(stats->pwrCapacitance, 200);
}

TEST_F(StatsManagerTest, OneOfficeSellsTwentyASecondUntilTheStockIsGone) {
    Create();
    stats->office1Amount = 1;
    stats->tempPower = 50;
    ASSERT_DOUBLE_EQ(stats->office1.powerConversion, 10);
    // Each unit of power sells for 1 money. Two ticks sell 20 each from the stock of 50; the third
    // finds only 10 left and sells just that, ending at 50 money.
    const double expectedMoney[] = {20, 40, 50};
    const double expectedStock[] = {30, 10, 0};
    for (int second = 0; second < 3; ++second) {
        // The first pass runs 61 frames (t = 0 to t = 1) and the later ones 60, so each pass
        // contains exactly one tick.
        RunSeconds(1);
        EXPECT_DOUBLE_EQ(stats->money, expectedMoney[second]) << "after tick " << second + 1;
        EXPECT_DOUBLE_EQ(stats->tempPower, expectedStock[second]) << "after tick " << second + 1;
        EXPECT_DOUBLE_EQ(stats->power, expectedStock[second]) << "after tick " << second + 1;
        EXPECT_DOUBLE_EQ(stats->staticMoney, expectedMoney[second]) << "after tick " << second + 1;
    }
}

// One row: the stock and buildings before a single tick, then the money and stock expected after
// it.
struct CapacityCase {
    double stored;
    int offices;
    int batteries;
    double expectedMoney;
    double expectedStock;
};

class StatsManagerCapacity : public StatsManagerTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(StatsManagerCapacity, TickSellsFirstThenCutsToCapacity) {
    const CapacityCase& c = GetParam();
    Create();
    stats->tempPower = c.stored;
    stats->office1Amount = c.offices;
    stats->batteryAmount = c.batteries;
    RunSeconds(1);
    EXPECT_DOUBLE_EQ(stats->pwrCapacitance, 200 + 100 * c.batteries);
    EXPECT_DOUBLE_EQ(stats->money, c.expectedMoney);
    EXPECT_DOUBLE_EQ(stats->tempPower, c.expectedStock);
    EXPECT_DOUBLE_EQ(stats->power, c.expectedStock);
}

// The rows with 350 or 210 stored and one office fix the order. From 210, selling 20 first leaves
// 190, under the limit of 200; cutting to 200 first would leave 180. From 350 the sale leaves 330,
// which is then cut to 200.
INSTANTIATE_TEST_SUITE_P(Cases, StatsManagerCapacity,
                         ::testing::Values(CapacityCase{350, 0, 0, 0, 200}, CapacityCase{350, 1, 0, 20, 200},
                                           CapacityCase{210, 1, 0, 20, 190}, CapacityCase{20, 1, 0, 20, 0},
                                           CapacityCase{350, 0, 1, 0, 300}, CapacityCase{-5, 1, 0, -5, 0}));

// The gain is the amount plus the amount times (moneyCoef + octopusBonus + 1). The first call adds
// 1 + 1 × 2 = 3, so moneyCoef starts at 1.
TEST_F(StatsManagerTest, AddPowerAppliesTheBonusFactors) {
    Create();
    stats->AddPower(1);
    EXPECT_DOUBLE_EQ(stats->tempPower, 3);
    EXPECT_DOUBLE_EQ(stats->staticPower, 3);
    // The bonus is read at each call: the change counts for the next AddPower with no frame or
    // recalculation in between.
    stats->octopusBonus = 0.5f;
    stats->AddPower(2);  // 2 + 2 × 2.5
    EXPECT_DOUBLE_EQ(stats->tempPower, 10);
    stats->AddPower(-1);  // unchecked: a negative amount lowers the stock
    EXPECT_DOUBLE_EQ(stats->tempPower, 6.5);
}

TEST_F(StatsManagerTest, AddPowerSumsTheFactorsInSinglePrecision) {
    Create();
    stats->moneyCoef = 0.1f;
    stats->octopusBonus = 0.2f;
    // Adds in float and in the same order as the manager. Summed in double, the factor would
    // differ by less than a ten-millionth, but times 1e6 that is a few hundredths, far more than
    // EXPECT_DOUBLE_EQ lets pass.
    const float b = 0.1f + 0.2f + 1.0f;
    stats->AddPower(1e6);
    EXPECT_DOUBLE_EQ(stats->tempPower, 1e6 + 1e6 * static_cast<double>(b));
}

// The bonus is in per cent and raises the output of both kinds of office.
struct ConversionCase {
    float octopusOfficeBonus;
    int office1, office2;
    double expected;
};

class StatsManagerConversion : public StatsManagerTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(StatsManagerConversion, OfficesTimesBonuses) {
    const ConversionCase& c = GetParam();
    Create();
    stats->octopusOfficeBonus = c.octopusOfficeBonus;
    stats->office1Amount = c.office1;
    stats->office2Amount = c.office2;
    // One frame is enough, since the conversion is computed without waiting for a tick.
    Frames(1);
    // The per-cent division is single precision: 10 / 100 is 0.1f.
    EXPECT_NEAR(stats->powerConvertion, c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatsManagerConversion,
                         ::testing::Values(ConversionCase{0, 1, 0, 20}, ConversionCase{10, 1, 0, 22},
                                           ConversionCase{0, 3, 0, 60}, ConversionCase{0, 0, 1, 400},
                                           ConversionCase{50, 2, 1, 660}));

// The multiplier is checked with no frame run, so it must be ready on creation. A count of 2 gives
// 16 and, in the next test, 3 gives 64: four to the power of the count.
TEST_F(StatsManagerTest, PrestigeMultiplierFromTheStore) {
    prefs.SetInt("prestidge", 2);
    Create();
    EXPECT_DOUBLE_EQ(stats->prestidgeMultiplier, 16);
    EXPECT_EQ(prefs.GetInt("prestidge"), 2);
}

TEST_F(StatsManagerTest, PendingPrestigeRaisesTheCountFirst) {
    prefs.SetInt("prestidge", 2);
    // With this flag set, the count goes from 2 to 3 and is stored before the multiplier is worked
    // out, hence 64 and not 16.
    prefs.SetInt("prestidge_load", 1);
    Create();
    EXPECT_DOUBLE_EQ(stats->prestidgeMultiplier, 64);
    EXPECT_EQ(prefs.GetInt("prestidge"), 3);
}

TEST_F(StatsManagerTest, FindsTheOfflinePanelsAnimatorWhenCreated) {
    engine::GameObject& panel = engine.CreateObject("ChronoPanel");
    auto* anim = panel.AddComponent<engine::Animator>();
    // The panel can only be assigned once the component exists, yet the manager looks for the
    // animator as it is created. The batch lets both happen before that lookup.
    engine.Batch([&] {
        stats = engine.CreateObject("StatsManager").AddComponent<StatsManager>();
        stats->chronoPanel = &panel;
    });
    EXPECT_EQ(stats->chronoPanelAnim.get(), anim);
}

TEST_F(StatsManagerTest, RecalculateAndUpdateAppliesTheStoredLevels) {
    Create();
    stats->office1.productionlvl = 2;
    stats->office3.productionlvl = 2;
    // Writing a level changes neither output nor price by itself; this call applies both.
    stats->RecalculateAndUpdate();
    EXPECT_DOUBLE_EQ(stats->office3.powerConversion, 2500 * 2.25);
    EXPECT_DOUBLE_EQ(stats->office3.upgradeProductionPrice, 16000);
    stats->office1.productionlvl = 3;
    // Prices alone can be refreshed this way after a level change, without the full recalculation.
    stats->UpdateUpgradePrices();
    EXPECT_DOUBLE_EQ(stats->office1.upgradeProductionPrice, 64000);
}

TEST_F(StatsManagerTest, GasBurnerPriceShowsThePriceEachTimeItIsShown) {
    Create();
    engine::GameObject& label = engine.CreateObject("GasBurnerPrice");
    auto* text = label.AddComponent<engine::Text>();
    // Added last because it writes the price at once: the Text and the manager must already be
    // there, and no frame runs before the check.
    label.AddComponent<GasBurnerPrice>();
    EXPECT_EQ(text->text, "7.50M");
    stats->gasBurner.price = 1.5e9;
    EXPECT_EQ(text->text, "7.50M");  // only a new showing reads the price again
    label.SetActive(false);
    label.SetActive(true);
    EXPECT_EQ(text->text, "1.50B");
}

// No Create() here, so there is no manager to ask for a price and the placeholder must survive.
TEST_F(StatsManagerTest, GasBurnerPriceWithoutTheManagerLeavesTheText) {
    engine::GameObject& label = engine.CreateObject("GasBurnerPrice");
    auto* text = label.AddComponent<engine::Text>();
    text->text = "-";
    label.AddComponent<GasBurnerPrice>();
    EXPECT_EQ(text->text, "-");
}

TEST_F(StatsManagerTest, TickRefreshesPowerAndMoneyTexts) {
    Create();
    Voltmere::GUI& gui = CreateHud();
    // The tick sells 20 before the text is written, so 12500 shows as 12.48k; the capacity is 200
    // + 100 × 200 = 20200.
    stats->tempPower = 12500;
    stats->batteryAmount = 200;  // capacity 20.20k
    stats->office1Amount = 1;
    RunSeconds(1);
    EXPECT_EQ(gui.powerText->text, "12.48k/20.20k");
    EXPECT_EQ(gui.moneyText->text, "20.00");
}

TEST_F(StatsManagerTest, AddResearchPointsRefreshesTheResearchText) {
    Create();
    Voltmere::GUI& gui = CreateHud();
    Frames(1);
    // The text changes within this call; no tick follows before the check.
    stats->AddResearchPoints(1500);
    EXPECT_DOUBLE_EQ(stats->researchPoints, 1500);
    EXPECT_EQ(gui.researchText->text, "1.50k");
}

TEST_F(StatsManagerTest, SellButtonEmptiesTheStockButPowerTextWaitsForTheTick) {
    Create();
    Voltmere::GUI& gui = CreateHud();
    Frames(1);
    stats->tempPower = 150;
    // The power text shows `power`, while selling empties `tempPower`. Both are set by hand
    // because only a tick copies one to the other.
    stats->power = 150;
    gui.UpdateTexts(Voltmere::GUI::kPowerText);
    gui.SellPower();
    EXPECT_DOUBLE_EQ(stats->money, 150);
    EXPECT_DOUBLE_EQ(stats->tempPower, 0);
    // A sale by button leaves staticMoney alone; sales made by the tick do raise it.
    EXPECT_DOUBLE_EQ(stats->staticMoney, 0);
    EXPECT_EQ(gui.powerText->text, "150.00/200.00");
    EXPECT_EQ(gui.moneyText->text, "150.00");
    // Adds 10 + 10 × 2 = 30, and with no offices the tick sells none of it.
    stats->AddPower(10);
    RunSeconds(1);
    EXPECT_EQ(gui.powerText->text, "30.00/200.00");
}

TEST_F(StatsManagerTest, PowerTextTurnsRedAtCapacityAndWhiteBelowOnceEach) {
    Create();
    Voltmere::GUI& gui = CreateHud();
    Frames(1);
    engine::Text& text = *gui.powerText;
    EXPECT_EQ(text.color, engine::kWhite);
    // Set directly on `power`: this test stays under ten frames, so no tick comes to overwrite it
    // from the stock.
    stats->power = 200;  // exactly full
    Frames(1);
    EXPECT_EQ(text.color, ui::style::kAlert);
    // Painted only on the change: a colour set by someone else in between stays.
    const engine::Color marker{0, 1, 0, 1};
    text.color = marker;
    Frames(3);
    EXPECT_EQ(text.color, marker);
    stats->power = 199.99;
    Frames(1);
    EXPECT_EQ(text.color, engine::kWhite);
    text.color = marker;
    Frames(3);
    EXPECT_EQ(text.color, marker);
}

TEST_F(StatsManagerTest, DestroyedManagerLeavesNoInstance) {
    Create();
    Frames(1);
    // `stats` still holds the old address afterwards and must not be used; the test looks only at
    // Instance, after one more frame.
    engine.Destroy(stats->gameObject());
    Frames(1);
    EXPECT_FALSE(StatsManager::Instance);
}

}  // namespace
}  // namespace game
