// What a buy tells the player, through the sim as a player reads and presses: the figure now and
// after the next level, how long until the money covers it, "max" buys, held buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgressionFixture.h"

namespace {

using Json = nlohmann::json;

class BuyGuidanceSim : public simkit::ProgressionSim {
protected:
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    void OpenUpgrades() { ASSERT_TRUE(Press("GUI.UpgradePanel")["ok"].get<bool>()); }
    // A fresh game, set up as SetUp leaves it.
    void NewGame() {
        StartSession();
        Send(R"({"cmd":"frames","n":5})");
        Frames(60);
    }
    // An office on a free tile, so that stored power sells and money comes in every second.
    void BuildOffice() {
        Set("money", 1e6);
        Research(2);  // the office's technology
        Frames(2);
        Ok({{"cmd", "press"}, {"id", "GUI.BuildMode"}});
        Ok({{"cmd", "press"}, {"id", "BuildGUI.ChooseBuilding.1"}});
        Frames(20);
        const std::vector<game::Tile> tiles = ReachableFreeTiles(1);
        ASSERT_EQ(tiles.size(), 1u);
        Ok({{"cmd", "tap"}, {"tile", {tiles[0].x, tiles[0].y}}});
        Ok({{"cmd", "press"}, {"id", "BuildingSystem.PlaceBuilding"}});
        Advance(1);
    }
};

struct FigureCase {
    const char* line;
    const char* now;    // before any purchase
    const char* after;  // after one level
};

// Each line names the figure it raises as the build cards do, now and after the next level, and
// one level later it has moved on by exactly that step.
TEST_F(BuyGuidanceSim, EveryLineShowsItsFigureNowAndAfterTheNextLevel) {
    const FigureCase cases[] = {
        {"CoalBurnerProduction", "HEAT 680 \u2192 1.02k/S", "HEAT 1.02k \u2192 1.53k/S"},
        {"CoalBurnerLifeTime", "LIFE 300 \u2192 600", "LIFE 600 \u2192 1.20k"},
        {"WindTurbineProduction", "POWER 0.50 \u2192 0.75/S", "POWER 0.75 \u2192 1.13/S"},
        {"OfficeProduction", "SELLS 10 \u2192 15/S", "SELLS 15 \u2192 22.50/S"},
        {"GeneratorMaxHeat", "MAX HEAT 100 \u2192 200", "MAX HEAT 200 \u2192 400"},
    };
    Set("money", 1e12);
    OpenUpgrades();
    for (const FigureCase& c : cases) {
        const std::string figure = std::string("UpgradeGUI.figureText.") + c.line;
        EXPECT_EQ(Text(figure), c.now) << c.line;
        ASSERT_TRUE(Press(std::string("UpgradeGUI.") + c.line)["ok"].get<bool>()) << c.line;
        EXPECT_EQ(Text(figure), c.after) << c.line;
    }
}

// No wait beside a price the money covers; "—" while nothing comes in; with an income, the time
// the missing money takes at that income, written again as the income and the money move.
TEST_F(BuyGuidanceSim, AShortPriceSaysHowLongUntilTheIncomeCoversIt) {
    const std::string wait = "UpgradeGUI.waitText.CoalBurnerProduction";  // 125k
    OpenUpgrades();
    Set("money", 125000);
    Advance(1.5);
    EXPECT_EQ(Text(wait), "");
    Set("money", 1000);
    Advance(1.5);
    EXPECT_EQ(Text(wait), "\u2014") << "no income";
    Ok({{"cmd", "press"}, {"id", "GUI.upgradePanel.Close"}});
    BuildOffice();
    Set("tempPower", 200);
    const double sells = State()["powerConvertion"].get<double>();
    ASSERT_GT(sells, 0);
    Advance(2.5);  // the HUD has measured a second of sales
    Set("money", 125000 - sells * 700);
    Advance(1.5);
    EXPECT_EQ(Text(wait), "IN 12 MIN") << "700 s of sales, less the one or two since, rounded up";
}

// A research row names the kind it unlocks over what that kind does (its build card's line), and
// its price over the wait at the gain of its currency: points for most, money for the first.
TEST_F(BuyGuidanceSim, AResearchRowSaysWhatItGivesAndWhenItCanBePaid) {
    Set("money", 40);
    Ok({{"cmd", "press"}, {"id", "GUI.ResearchPanel"}});
    Advance(1.5);
    EXPECT_EQ(Text("ResearchGUI.effectText.1"), "RESEARCH 1.00/S") << "the research centre";
    EXPECT_EQ(Text("ResearchGUI.effectText.2"), "SELLS 10.00/S") << "office 1";
    EXPECT_EQ(Text("ResearchGUI.waitText.2"), "\u2014") << "no points coming in";
    Set("researchPoints", 500);
    Advance(1.5);
    EXPECT_EQ(Text("ResearchGUI.waitText.2"), "") << "paid for";
    Ok({{"cmd", "press"}, {"id", "GUI.researchPanel.Close"}});
    BuildOffice();
    Set("tempPower", 200);
    Advance(2.5);
    Set("money", 40);
    Ok({{"cmd", "press"}, {"id", "GUI.ResearchPanel"}});
    Advance(1.5);
    const std::string wait = Text("ResearchGUI.waitText.1");
    const bool seconds = wait.size() == 6 && wait.rfind("IN ", 0) == 0 && wait[3] >= '1' && wait[3] <= '6' && wait.substr(4) == " S";
    EXPECT_TRUE(seconds) << wait << ": at most 60 short at 10 or more a second";
}

// An open build card the money does not cover waits as the upgrade lines do; a locked one
// waits on research, and its lock says so.
TEST_F(BuyGuidanceSim, ABuildCardSaysWhenItCanBePaid) {
    Set("money", 500);
    Ok({{"cmd", "press"}, {"id", "GUI.BuildMode"}});
    Advance(1.5);
    EXPECT_EQ(Text("BuildGUI.ChooseBuilding.0.wait"), "") << "the wind turbine is paid for";
    EXPECT_EQ(Text("BuildGUI.ChooseBuilding.13.wait"), "\u2014") << "the small generator, with no income";
    EXPECT_EQ(Text("BuildGUI.ChooseBuilding.1.wait"), "") << "office 1 is locked";
    Set("money", 1000);
    Advance(1.5);
    EXPECT_EQ(Text("BuildGUI.ChooseBuilding.13.wait"), "");
}

// One "max" press buys the levels one by one at their exact prices: the money and the figures
// end where as many single presses end.
TEST_F(BuyGuidanceSim, BuyMaxEndsWhereSinglePressesEnd) {
    const double purse = 3.7e6;
    Set("money", purse);
    OpenUpgrades();
    EXPECT_EQ(Text("UpgradeGUI.buyMaxText"), "\u00d71");
    ASSERT_TRUE(Press("UpgradeGUI.SwitchBuyMax")["ok"].get<bool>());
    EXPECT_EQ(Text("UpgradeGUI.buyMaxText"), "MAX");
    ASSERT_TRUE(Press("UpgradeGUI.WindTurbineLifeTime")["ok"].get<bool>());
    const Json max = State();
    const int levels = max["catalogue"]["WindTurbine"]["LifeTimelvl"].get<int>();
    ASSERT_GT(levels, 3);
    EXPECT_FALSE(Press("UpgradeGUI.WindTurbineLifeTime")["ok"].get<bool>()) << "nothing left to buy";

    NewGame();
    Set("money", purse);
    OpenUpgrades();
    for (int i = 0; i < levels; ++i) ASSERT_TRUE(Press("UpgradeGUI.WindTurbineLifeTime")["ok"].get<bool>()) << i;
    EXPECT_FALSE(Press("UpgradeGUI.WindTurbineLifeTime")["ok"].get<bool>());
    const Json single = State();
    EXPECT_EQ(single["money"].get<double>(), max["money"].get<double>());
    EXPECT_EQ(single["catalogue"]["WindTurbine"], max["catalogue"]["WindTurbine"]);
}

// A finger held on a line for real seconds: the repeats of the hold, then the click of the lift.
// With money for two levels only, the hold stops at two and the money is never overspent.
TEST_F(BuyGuidanceSim, HoldingALineRepeatsUntilTheMoneyRunsOut) {
    Set("money", 1e9);
    OpenUpgrades();
    const Json held = Ok({{"cmd", "hold"}, {"id", "UpgradeGUI.WindTurbineLifeTime"}, {"seconds", 1.0}});
    EXPECT_EQ(held["frames"], 61);
    EXPECT_EQ(Record("WindTurbine")["LifeTimelvl"], 4) << "repeats at 0.4, 0.725 and 0.975 s, and the lift";

    NewGame();
    Set("money", 1e9);
    OpenUpgrades();
    Press("UpgradeGUI.WindTurbineLifeTime");
    Press("UpgradeGUI.WindTurbineLifeTime");
    const double two = 1e9 - State()["money"].get<double>();  // the first two levels' prices

    NewGame();
    Set("money", two);
    OpenUpgrades();
    Ok({{"cmd", "hold"}, {"id", "UpgradeGUI.WindTurbineLifeTime"}, {"seconds", 3.0}});
    const Json s = State();
    EXPECT_EQ(s["catalogue"]["WindTurbine"]["LifeTimelvl"], 2);
    EXPECT_EQ(s["money"].get<double>(), 0);
}

TEST_F(BuyGuidanceSim, HoldRefusesWhatAFingerCannotHold) {
    for (const Json& c : {Json{{"cmd", "hold"}, {"id", "UpgradeGUI.WindTurbineLifeTime"}, {"seconds", 1}},  // panel closed
                          Json{{"cmd", "hold"}, {"id", "GUI.SellPower"}, {"seconds", 0}},
                          Json{{"cmd", "hold"}, {"id", "no.such.control"}, {"seconds", 1}}}) {
        const Json a = Send(c.dump());
        EXPECT_FALSE(a["ok"].get<bool>()) << c.dump();
        EXPECT_FALSE(a.value("error", std::string()).empty()) << c.dump();
    }
}

}  // namespace
