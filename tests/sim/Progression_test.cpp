// Upgrades and research through the sim protocol, as a player buys them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgressionFixture.h"
#include "app/sim/SimSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/progression/ResearchGUI.h"
#include "game/scene/BuildingKinds.h"

namespace {

using Json = nlohmann::json;
using simkit::ProgressionSim;

// What the player holds against a price, and whether it buys.
struct PriceCase {
    // Money in the coal burner cases and research points in the automatic renewal cases; both
    // suites share this struct.
    double held;
    bool bought;
};

class CoalBurnerPrice : public ProgressionSim, public ::testing::WithParamInterface<PriceCase> {};

// The price is 125000. Holding exactly that leaves 0, raises the level to 1 and moves the label on
// to the next price, 1.25M. Holding 124999 is refused, so the money, level 0 and the 125.00k label
// all stay as they were.
TEST_P(CoalBurnerPrice, ExactlyThePriceBuysOneBelowDoesNot) {
    Set("money", GetParam().held);
    ASSERT_TRUE(Press("GUI.UpgradePanel")["ok"].get<bool>());
    // The fixture's Press hands back the raw answer, so a refusal can be compared with the
    // expected outcome.
    EXPECT_EQ(Press("UpgradeGUI.CoalBurnerProduction")["ok"].get<bool>(), GetParam().bought);
    const Json s = State();
    const int level = GetParam().bought ? 1 : 0;
    EXPECT_DOUBLE_EQ(s["money"].get<double>(), GetParam().bought ? 0 : GetParam().held);
    EXPECT_EQ(s["catalogue"]["CoalBurner"]["productionlvl"], level);
    EXPECT_EQ(Text("UpgradeGUI.coalBurnerlvl1Text"), "LEVEL " + std::to_string(level));
    EXPECT_EQ(Text("UpgradeGUI.coalBurnerPrice1Text"), GetParam().bought ? "1.25M" : "125.00k");
}

INSTANTIATE_TEST_SUITE_P(Money, CoalBurnerPrice, ::testing::Values(PriceCase{125000, true}, PriceCase{124999, false}));

TEST_F(ProgressionSim, CoalBurnerHeatGrowsByHalfOnEachUpgrade) {
    Set("money", 2e7);  // the three levels: 125k, 1.25M and 12.5M
    Ok({{"cmd", "press"}, {"id", "GUI.UpgradePanel"}});
    // Each pass reads the heat before it buys, so the values are those of levels 0, 1 and 2: 680,
    // then 680 * 1.5 = 1020, then 1020 * 1.5 = 1530. The last press buys a third level whose heat
    // is not read. The three prices add up to 13.875M, which the 20M covers.
    for (const double heat : {680.0, 1020.0, 1530.0}) {
        EXPECT_DOUBLE_EQ(Record("CoalBurner")["heatProduction"].get<double>(), heat);
        Ok({{"cmd", "press"}, {"id", "UpgradeGUI.CoalBurnerProduction"}});
    }
}

TEST_F(ProgressionSim, FamilyUpgradesRaiseEveryRecordForTheFirstRecordsPrice) {
    // Taken before any purchase, so the checks below compare each record with its own starting
    // value instead of fixed numbers.
    const Json before = State()["catalogue"];
    // The exact sum of three single prices. A charge for each record of a family would need more
    // than this, so ending on 0 shows that each family was paid for once.
    Set("money", 1000 + 1000 + 15);
    Ok({{"cmd", "press"}, {"id", "GUI.UpgradePanel"}});
    Ok({{"cmd", "press"}, {"id", "UpgradeGUI.OfficeProduction"}});
    Ok({{"cmd", "press"}, {"id", "UpgradeGUI.GeneratorMaxHeat"}});
    Ok({{"cmd", "press"}, {"id", "UpgradeGUI.WindTurbineLifeTime"}});
    const Json s = State();
    EXPECT_DOUBLE_EQ(s["money"].get<double>(), 0) << "office 1's price, one generator price, 15";
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "Office" + std::to_string(n);
        EXPECT_EQ(s["catalogue"][key]["productionlvl"], 1) << key;
        EXPECT_DOUBLE_EQ(s["catalogue"][key]["powerConversion"].get<double>(),
                         before[key]["powerConversion"].get<double>() * 1.5)
            << key;
    }
    for (const char* key : {"SmallGenerator", "MediumGenerator", "BigGenerator", "TheBiggestGenerator", "UltraGenerator"}) {
        EXPECT_DOUBLE_EQ(s["catalogue"][key]["heatCapacitance"].get<double>(),
                         before[key]["heatCapacitance"].get<double>() * 2)
            << key;
    }
    EXPECT_DOUBLE_EQ(s["catalogue"]["WindTurbine"]["lifeTime"].get<double>(), 10);
}

// Held for one second at 60 frames a second: the click of the press, then repeats 0.4, 0.325
// and 0.25 s after the frame of the last one (frames 24, 44, 59), while the money lasts.
TEST_F(ProgressionSim, HoldingAnUpgradeButtonBuysAgainAtTheRepeatTimes) {
    Set("money", 1e9);
    // The upgrade panel is not opened here: the button is looked up by id and its events are
    // invoked directly, which lets the test place each hold call on a known frame.
    engine::GameObject* object = engine().services().ui->ids().Find("UpgradeGUI.WindTurbineLifeTime");
    ASSERT_NE(object, nullptr);
    engine::Button& button = *object->GetComponent<engine::Button>();
    button.onPress.Invoke();
    button.onClick.Invoke();
    for (int frame = 0; frame < 60; ++frame) {
        // The frame runs before the hold call, so the first hold is already one frame after the
        // press.
        Frames(1);
        button.onHold.Invoke();
    }
    button.onRelease.Invoke();
    // One level from the click and three from the repeats. At 60 frames a second 0.4 s is 24
    // frames, 0.325 s is 19.5 and so takes 20, and 0.25 s is 15, which gives frames 24, 44 and 59.
    EXPECT_EQ(Record("WindTurbine")["LifeTimelvl"], 4);

    Set("money", 15 + 180);  // levels 0 and 1 only
    // Back to level 0, so that the prices start from 15 again. The set command's field name is
    // spelled differently from the catalogue's LifeTimelvl.
    Set("WindTurbine_LifeTimeLvl", 0);
    // No click is invoked this time, so both levels come from repeats; the repeat after them finds
    // no money left and buys nothing.
    button.onPress.Invoke();
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        button.onHold.Invoke();
    }
    button.onRelease.Invoke();
    EXPECT_EQ(Record("WindTurbine")["LifeTimelvl"], 2);
    EXPECT_DOUBLE_EQ(State()["money"].get<double>(), 0);
}

TEST_F(ProgressionSim, ANewGameShowsFortyOneButtonsInPanelOrderAndClosesUpOnResearch) {
    const Json s = State();
    std::vector<int> flags = s["unlockedTech"].get<std::vector<int>>();
    ASSERT_EQ(flags.size(), 42u);
    EXPECT_EQ(flags[0], 1);
    // Entry 0 is set from the start, which leaves 41 of the 42 flags to research, one for each
    // button.
    for (size_t i = 1; i < flags.size(); ++i) EXPECT_EQ(flags[i], 0) << i;
    const std::vector<int> order(game::ResearchGUI::kPanelOrder.begin(), game::ResearchGUI::kPanelOrder.end());
    EXPECT_EQ(ResearchButtons(), order);
    EXPECT_FALSE(Ok({{"cmd", "text"}, {"id", "ResearchGUI.researchDone"}})["visible"].get<bool>());

    Ok({{"cmd", "press"}, {"id", "GUI.ResearchPanel"}});
    // Technology 1 is paid for with money, while technologies 2 and 3 below cost research points.
    Set("money", 100);
    Ok({{"cmd", "press"}, {"id", "ResearchGUI.UnlockTech.1"}});
    Frames(1);
    EXPECT_DOUBLE_EQ(State()["money"].get<double>(), 0);
    // Technology 1 comes first in the panel order, so the expected list is the old one without its
    // first entry.
    EXPECT_EQ(ResearchButtons(), std::vector<int>(order.begin() + 1, order.end()));
    EXPECT_EQ(Text("ResearchGUI.pageText"), "1 / 5");
    // The list closed up: technology 3's button stands where technology 1's stood.
    EXPECT_EQ(Send(R"({"cmd":"text","id":"ResearchGUI.windTurbineManagerPriceTxt"})")["visible"], true);
}

class AutoRenewalResearch : public ProgressionSim, public ::testing::WithParamInterface<PriceCase> {};

// With 299 points the press is refused, and the flag, the renewal setting and the points stay
// unchanged. With 300 the points drop to 0 and both switch on together.
TEST_P(AutoRenewalResearch, ThreeHundredPointsSwitchAutomaticRenewalOn) {
    Set("researchPoints", GetParam().held);
    Ok({{"cmd", "press"}, {"id", "GUI.ResearchPanel"}});
    EXPECT_EQ(Press("ResearchGUI.UnlockTech.3")["ok"].get<bool>(), GetParam().bought);
    const Json s = State();
    EXPECT_EQ(s["unlockedTech"][3], GetParam().bought ? 1 : 0);
    EXPECT_EQ(s["autoReplacing"], GetParam().bought);
    EXPECT_DOUBLE_EQ(s["researchPoints"].get<double>(), GetParam().bought ? 0 : GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Points, AutoRenewalResearch, ::testing::Values(PriceCase{299, false}, PriceCase{300, true}));

TEST_F(ProgressionSim, OfficeOneShowsTheOfferAndEverythingShowsTheResearchDone) {
    const auto offerShown = [&] { return Ok({{"cmd", "text"}, {"id", "ResearchGUI.newOfferButton"}})["visible"].get<bool>(); };
    Ok({{"cmd", "press"}, {"id", "GUI.ResearchPanel"}});
    Set("researchPoints", 499);
    EXPECT_FALSE(Press("ResearchGUI.UnlockTech.2")["ok"].get<bool>() && offerShown());
    Set("researchPoints", 500);
    Ok({{"cmd", "press"}, {"id", "ResearchGUI.UnlockTech.2"}});
    EXPECT_TRUE(offerShown());

    // This sets the flags directly, without paying, and sets technology 2 again although it is
    // already researched. With no button left to list, the page number gives way to the closing
    // text.
    for (const int tech : game::ResearchGUI::kPanelOrder) Research(tech);
    Frames(1);
    EXPECT_TRUE(Ok({{"cmd", "text"}, {"id", "ResearchGUI.researchDone"}})["visible"].get<bool>());
    EXPECT_FALSE(Send(R"({"cmd":"text","id":"ResearchGUI.pageText"})")["visible"].get<bool>());
}

TEST_F(ProgressionSim, SetUnlockedTechRefusesAnIndexOutsideTheList) {
    // The list has 42 entries, so 41 is the last valid index and 42 the first one refused. Leaving
    // the index out is refused too.
    EXPECT_FALSE(Send(R"({"cmd":"set","field":"unlockedTech","index":42,"value":1})")["ok"].get<bool>());
    EXPECT_FALSE(Send(R"({"cmd":"set","field":"unlockedTech","value":1})")["ok"].get<bool>());
    Ok(Json::parse(R"({"cmd":"set","field":"unlockedTech","index":41,"value":1})"));
    EXPECT_EQ(State()["unlockedTech"][41], 1);
}

TEST_F(ProgressionSim, ResearchAndLevelsSurviveARestart) {
    // Exactly the production upgrade's price plus technology 1's.
    Set("money", 125000 + 100);
    Ok({{"cmd", "press"}, {"id", "GUI.UpgradePanel"}});
    Ok({{"cmd", "press"}, {"id", "UpgradeGUI.CoalBurnerProduction"}});
    Ok({{"cmd", "press"}, {"id", "GUI.upgradePanel.Close"}});
    Frames(60);
    Ok({{"cmd", "press"}, {"id", "GUI.ResearchPanel"}});
    Ok({{"cmd", "press"}, {"id", "ResearchGUI.UnlockTech.1"}});
    // Technology 7 is set by command while technology 1 was bought, so the restart has to keep
    // flags that came from either route.
    Research(7);
    Ok({{"cmd", "restart"}});
    // The fixture's own wait does not run again after a restart, so the panels need this time to
    // set up their texts before the level label is read.
    Ok({{"cmd", "frames"}, {"n", 120}});
    const Json s = State();
    EXPECT_EQ(s["unlockedTech"][1], 1);
    EXPECT_EQ(s["unlockedTech"][7], 1);
    EXPECT_EQ(s["catalogue"]["CoalBurner"]["productionlvl"], 1);
    // 680 * 1.5, the upgrade applied once; applying it again on loading would give 1530.
    EXPECT_DOUBLE_EQ(s["catalogue"]["CoalBurner"]["heatProduction"].get<double>(), 1020);
    // 41 buttons less technologies 1 and 7.
    EXPECT_EQ(ResearchButtons().size(), 39u);
    Ok({{"cmd", "press"}, {"id", "GUI.UpgradePanel"}});
    EXPECT_EQ(Text("UpgradeGUI.coalBurnerlvl1Text"), "LEVEL 1");
}

// The panel opened before its texts are set up still shows every level and price once they are.
class UpgradePanelEarly : public simkit::SimFixture {};

// Built on the plain fixture because ProgressionSim runs 60 frames in its SetUp, by which time the
// texts already exist. Here the press comes before the 0.75 s mark and the 60 frames after it
// carry the game past it.
TEST_F(UpgradePanelEarly, OpenedInTheFirstSecondShowsLevelsAndPricesOnceSetUp) {
    Ok({{"cmd", "press"}, {"id", "GUI.UpgradePanel"}});
    Ok({{"cmd", "frames"}, {"n", 60}});
    EXPECT_EQ(Ok({{"cmd", "text"}, {"id", "UpgradeGUI.coalBurnerlvl1Text"}})["text"], "LEVEL 0");
    EXPECT_EQ(Ok({{"cmd", "text"}, {"id", "UpgradeGUI.coalBurnerPrice1Text"}})["text"], "125.00k");
}

}  // namespace
