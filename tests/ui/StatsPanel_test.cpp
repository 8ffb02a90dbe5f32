// The statistics panel's figures and the chart's drawing, in a HUD whose line formats are the
// bare number ("{0}"), so each line reads as the figure it shows.
#include "game/ui/StatsPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/localization/LocalizationStore.h"
#include "engine/ui/Polyline.h"
#include "game/ui/GainChart.h"
#include "os/TestSupport.h"
#include "tests/ui/HudFixture.h"

namespace game {
namespace {

// Every line format of the panel and the chart's legend, as `format` makes it from the key.
std::string LanguageFile(const std::function<std::string(const std::string&)>& format) {
    std::string json = "{";
    for (const char* key : StatsPanel::kFormatKeys) json += "\"" + std::string(key) + "\":\"" + format(key) + "\",";
    json += "\"STRING_STATS_CHART_MONEY\":\"m {0}\",\"STRING_STATS_CHART_POWER\":\"p {0}\"}";
    return json;
}

class StatsPanelTest : public HudFixture {
protected:
    StatsPanelTest() {
        testsupport::WriteFile(folder / "languages.json", R"([{"code":"en"},{"code":"de"}])");
        testsupport::WriteFile(folder / "en.json", LanguageFile([](const std::string&) { return "{0}"; }));
        testsupport::WriteFile(folder / "de.json", LanguageFile([](const std::string&) { return "~{0}"; }));
        std::string error;
        EXPECT_TRUE(store.Open(error)) << error;
        EXPECT_TRUE(store.ChangeLanguage("en"));
        engine.services().localization = &store;
        Build();
        Seconds(2);  // the panel first counts 1.5 s after the first frame
        panel = StatsPanel::Instance.get();
        chart = GainChart::Instance.get();
    }
    // Counts `count` of the building type, as if they stood on the map, and rewrites the lines.
    void Count(int32_t buildingType, int32_t count) {
        panel->amounts[size_t(buildingType)] = count;
        panel->UpdateTexts();
    }

    testsupport::TempFolder folder;
    engine::LocalizationStore store{folder.Path()};
    StatsPanel* panel = nullptr;
    GainChart* chart = nullptr;
};

struct FigureCase {
    const char* name;
    std::function<void(StatsManager&)> setUp;
    int32_t buildingType;
    int32_t count;
    const char* id;
    const char* expected;
};

class StatsPanelFigures : public StatsPanelTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(StatsPanelFigures, ShowTheKindsFigureTimesItsCount) {
    const FigureCase& c = GetParam();
    c.setUp(*stats);
    Count(c.buildingType, c.count);
    EXPECT_EQ(TextOf(std::string("StatsPanel.") + c.id), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StatsPanelFigures,
    ::testing::Values(
        FigureCase{"ThermonuclearTotal", [](StatsManager& s) { s.thermoNuclear.heatProduction = 5e7; }, 17, 3,
                   "tNAllProdTxt", "150.00M"},
        FigureCase{"CountsWithoutDecimals", [](StatsManager&) {}, 17, 3, "tNAmoTxt", "3"},
        // The octopus bonus is a percentage on top of the offices' sales.
        FigureCase{"OfficeSells", [](StatsManager& s) { s.office2.powerConversion = 40; s.octopusOfficeBonus = 50; },
                   2, 3, "off2ConvTxt", "60.00"},
        FigureCase{"OfficeTotalSells", [](StatsManager& s) { s.office2.powerConversion = 40; s.octopusOfficeBonus = 50; },
                   2, 3, "off2AllProdTxt", "180.00"},
        // One research upgrade raises all sizes: the small centre's level stands for them.
        FigureCase{"ResearchLevel", [](StatsManager& s) { s.smallResearchCenter.productionlvl = 4; }, 27, 1,
                   "rCen3LvlTxt", "4.00"},
        FigureCase{"BatteryTotal", [](StatsManager& s) { s.battery.Capacity = 1500; }, 8, 2, "batAllProdTxt", "3.00k"},
        FigureCase{"CapacityWithTheBase", [](StatsManager& s) { s.battery.Capacity = 1500; }, 8, 2, "allCapTxt", "3.20k"},
        FigureCase{"MapConversion", [](StatsManager& s) { s.ultraGenerator.heatConversion = 250; }, 31, 4, "allConvTxt",
                   "1.00k"},
        FigureCase{"MapCount", [](StatsManager&) {}, 31, 4, "allBuildsTxt", "4"}),
    [](const ::testing::TestParamInfo<FigureCase>& c) { return std::string(c.param.name); });

TEST_F(StatsPanelTest, AnOpenPanelKeepsItsLanguageUntilItOpensAgain) {
    Press("GUI.StatsPanel");
    EXPECT_EQ(TextOf("StatsPanel.allBuildsTxt"), "0");
    ASSERT_TRUE(store.ChangeLanguage("de"));
    EXPECT_EQ(TextOf("StatsPanel.allBuildsTxt"), "0");
    Seconds(1);
    Press("GUI.statsPanel.Close");
    Seconds(1);
    Press("GUI.StatsPanel");
    EXPECT_EQ(TextOf("StatsPanel.allBuildsTxt"), "~0");
}

// Each line is scaled to its own peak; the newest sample stands at the right edge.
TEST_F(StatsPanelTest, TheChartDrawsTheHudsGainsAndKeepsTheLastHour) {
    for (const auto& [money, power] : {std::pair{10.0, 8.0}, std::pair{20.0, 0.0}}) {
        gui->currentMoneyGain = money;
        gui->currentPowerGain = power;
        chart->TakeSample();
    }
    const float left = 58.0f / 59.0f;
    const std::vector<engine::Vec2> money = chart->moneyLine->points;
    ASSERT_EQ(money.size(), 2u);
    EXPECT_FLOAT_EQ(money[0].x, left);
    EXPECT_FLOAT_EQ(money[0].y, 0.5f);
    EXPECT_FLOAT_EQ(money[1].x, 1.0f);
    EXPECT_FLOAT_EQ(money[1].y, 1.0f);
    EXPECT_FLOAT_EQ(chart->powerLine->points[0].y, 1.0f);
    EXPECT_FLOAT_EQ(chart->powerLine->points[1].y, 0.0f);
    EXPECT_EQ(TextOf("GainChart.moneyText"), "M 20.00");
    EXPECT_FALSE(Visible("GainChart.emptyText"));

    for (int i = 0; i < 70; ++i) chart->TakeSample();
    EXPECT_EQ(chart->samples.size(), GainChart::kSamples);
    EXPECT_FLOAT_EQ(chart->moneyLine->points.front().x, 0.0f) << "a full hour spans the whole chart";
}

TEST(GainChartText, ReadsBackWhatItWritesAndLeavesOutWhatItCannotRead) {
    const std::deque<GainChart::Sample> samples = {{0.1 + 0.2, 1e300}, {0, -0.0}};
    int unreadable = -1;
    const std::deque<GainChart::Sample> back = GainChart::ParseSamples(GainChart::FormatSamples(samples), unreadable);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].money, 0.1 + 0.2);
    EXPECT_EQ(back[0].power, 1e300);
    EXPECT_EQ(unreadable, 0);

    const std::deque<GainChart::Sample> mixed = GainChart::ParseSamples("1 2;x;3 4;5;;6 y", unreadable);
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[1].money, 3);
    EXPECT_EQ(unreadable, 4);
}

}  // namespace
}  // namespace game
