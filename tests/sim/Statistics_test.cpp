// The statistics panel, its chart and the number display setting as a player meets them: counts
// and totals, the renewal switch and the chart over a restart, and amounts in scientific
// notation that leave the save as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimFixture.h"
#include "game/ui/StatsPanel.h"

namespace {

using Json = nlohmann::json;

constexpr int kTheBiggestGenerator = 24, kTheBiggestResearchCenter = 27;

class StatisticsSim : public simkit::SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        Advance(2);  // the panel writes its lines 1.5 s after its first frame
    }
    Json State() { return Send(R"({"cmd":"state"})"); }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    void Set(const std::string& field, const Json& value) { Ok({{"cmd", "set"}, {"field", field}, {"value", value}}); }
    void Press(const std::string& id) { Ok({{"cmd", "press"}, {"id", id}}); }
    bool Pressable(const std::string& id) { return Send(Json{{"cmd", "press"}, {"id", id}}.dump())["ok"].get<bool>(); }
    std::string Text(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}})["text"].get<std::string>(); }
    bool Visible(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}})["visible"].get<bool>(); }
    void Restart() {
        Ok({{"cmd", "restart"}});
        Advance(2);
    }
    void OpenStats() {
        Press("GUI.StatsPanel");
        Advance(1);
    }
    void Build(int kind) {
        Press("GUI.BuildMode");
        Press("BuildGUI.ChooseBuilding." + std::to_string(kind));
        Ok({{"cmd", "frames"}, {"n", 20}});
        const std::vector<game::Tile> tiles = ReachableFreeTiles(1);
        ASSERT_EQ(tiles.size(), 1u);
        Ok({{"cmd", "tap"}, {"tile", {tiles[0].x, tiles[0].y}}});
        Press("BuildingSystem.PlaceBuilding");
        Advance(1);
    }
    // Through the more panel to the settings and back; the switch is pressed `presses` times.
    void SwitchNumberDisplay(int presses = 1) {
        Press("GUI.MorePanel");
        Press("SettingsPanel.ShowPanel");
        for (int i = 0; i < presses; ++i) Press("NumberDisplaySetting.SwitchNumberDisplay");
        Press("SettingsPanel.settingsPanel.Close");
        Press("GUI.morePanel.Close");
        Advance(1);
    }
    Json Prefs() { return Ok({{"cmd", "prefs"}})["keys"]; }
};

TEST_F(StatisticsSim, ANewGameCountsNothingAndHoldsTheBaseCapacity) {
    OpenStats();
    for (const game::StatsPanel::CountedKind& kind : game::StatsPanel::kKinds) {
        EXPECT_EQ(Text(std::string("StatsPanel.") + kind.prefix + "AmoTxt"), "BUILT: 0") << kind.prefix;
    }
    EXPECT_EQ(Text("StatsPanel.allBuildsTxt"), "BUILT: 0");
    EXPECT_EQ(Text("StatsPanel.allCapTxt"), "TOTAL CAPACITY: 200.00");
    EXPECT_EQ(Text("StatsPanel.wTProdTxt"), "PRODUCES 0.50/S") << "the wind turbine shows its power";
    EXPECT_EQ(Text("StatsPanel.gen1ConversionLvlTxt"), "EFFECTIVENESS LEVEL 0.00") << "levels show two decimals";
    EXPECT_TRUE(Visible("GainChart.emptyText"));
}

// The figures are taken when the panel opens: a building placed while it is closed shows the
// next time it opens, each kind counted once.
TEST_F(StatisticsSim, TheBiggestGeneratorAndResearchCentreRaiseTheCountByTwo) {
    Set("money", 1e18);
    Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", 32}, {"value", 1}});
    Advance(1);
    Build(kTheBiggestGenerator);
    Build(kTheBiggestResearchCenter);
    ASSERT_EQ(State()["buildings"].size(), 2u);
    OpenStats();
    EXPECT_EQ(Text("StatsPanel.allBuildsTxt"), "BUILT: 2");
    EXPECT_EQ(Text("StatsPanel.gen4AmoTxt"), "BUILT: 1");
    EXPECT_EQ(Text("StatsPanel.rCen3AmoTxt"), "BUILT: 1");
    EXPECT_EQ(Text("StatsPanel.rCen2AmoTxt"), "BUILT: 0");
}

TEST_F(StatisticsSim, TheRenewalSwitchWaitsForTechnologyThreeAndOutlivesARestart) {
    OpenStats();
    // Locked, the switch still shows the setting as stored.
    for (const bool setting : {true, false}) {
        Set("autoReplacing", setting);
        Advance(0.1);
        EXPECT_EQ(Visible("StatsPanel.checkmark"), setting);
        EXPECT_FALSE(Pressable("StatsPanel.AutoReplaceSwitcher")) << "technology 3 is not researched";
        EXPECT_EQ(State()["autoReplacing"].get<bool>(), setting);
    }

    // Researched, each press turns it over; the last choice (on) outlives the restart.
    Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", game::StatsPanel::kAutoRenewalTechnology}, {"value", 1}});
    Advance(0.1);
    for (const bool expected : {true, false, true}) {
        Press("StatsPanel.AutoReplaceSwitcher");
        Advance(0.1);
        EXPECT_EQ(State()["autoReplacing"].get<bool>(), expected);
        EXPECT_EQ(Visible("StatsPanel.checkmark"), expected);
    }
    Restart();
    EXPECT_TRUE(State()["autoReplacing"].get<bool>());
    OpenStats();
    EXPECT_TRUE(Visible("StatsPanel.checkmark"));
}

// A sample every minute of play; the samples and the minute begun come back after a restart.
TEST_F(StatisticsSim, TheChartSamplesEveryMinuteAndKeepsItsSamplesOverARestart) {
    Advance(150);
    Json chart = State()["gainChart"];
    ASSERT_EQ(chart["samples"].size(), 2u);
    const double begun = chart["secondsSinceSample"].get<double>();
    EXPECT_GT(begun, 20);
    Restart();
    chart = State()["gainChart"];
    EXPECT_EQ(chart["samples"].size(), 2u);
    EXPECT_LE(chart["secondsSinceSample"].get<double>() - begun, 3) << "the minute goes on from the save";
    OpenStats();
    EXPECT_FALSE(Visible("GainChart.emptyText"));
    Advance(60);
    EXPECT_EQ(State()["gainChart"]["samples"].size(), 3u);
}

TEST_F(StatisticsSim, ScientificNotationRewritesTheAmountsShownAndOutlivesARestart) {
    Set("money", 1234567);
    EXPECT_EQ(Text("GUI.moneyText"), "1.23M");
    SwitchNumberDisplay();
    const std::vector<std::pair<std::string, std::string>> shown = {
        {"GUI.moneyText", "1.23e6"},
        {"NumberDisplaySetting.sampleText", "1.23e6"},
        {"MapUnlockSystem.unlockButtonPrice.1", "1.00e11"},
        {"ResearchGUI.office2PriceTxt", "5.00e4"},
    };
    for (const auto& [id, text] : shown) EXPECT_EQ(Text(id), text) << id;
    OpenStats();
    EXPECT_EQ(Text("StatsPanel.gBProdTxt"), "PRODUCES 2.50e4/S");
    Restart();
    for (const auto& [id, text] : shown) EXPECT_EQ(Text(id), text) << id << " after the restart";
    Json stored;
    for (const Json& key : Prefs()) {
        if (key["key"] == "number_display") stored = key["value"];
    }
    EXPECT_EQ(stored, 1);
}

// Two games played alike, one of them with scientific notation, save the same keys.
TEST_F(StatisticsSim, TheNumberDisplayLeavesTheSaveAsItIs) {
    constexpr int64_t kLastFrame = 60 * 82;  // 81 s of play and the set-up
    const auto play = [&](int presses) {
        StartSession();
        Ok({{"cmd", "frames"}, {"n", 5}});
        Set("money", 98765.4321);
        Advance(40);
        SwitchNumberDisplay(presses);
        // Both games stop on the same frame: each press after the first lands a frame later.
        Ok({{"cmd", "frames"}, {"n", kLastFrame - State()["frame"].get<int64_t>()}});
        Ok({{"cmd", "restart"}});
        Json keys = Json::array();
        for (const Json& key : Prefs()) {
            if (key["key"] != "number_display" && key["key"] != "GameId") keys.push_back(key);  // two games
        }
        return keys;
    };
    const Json shortSave = play(2);
    const Json scientificSave = play(1);
    EXPECT_GT(shortSave.size(), 50u);
    EXPECT_EQ(scientificSave, shortSave);
}

}  // namespace
