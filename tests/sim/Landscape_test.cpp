// A phone turned sideways and back, through the sim: sideways the resources stand in the top left
// corner and the button bar down the right edge, a side panel fits the height with fewer rows a
// page, and upright again every control stands exactly where it stood.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SimFixture.h"

namespace {

using Json = nlohmann::json;

struct Box {
    float x, y, w, h;
};

class LandscapeSim : public simkit::SimFixture {
protected:
    void Turn(int w, int h, float top, float bottom, float left) {
        Ok({{"cmd", "screen"}, {"size", {w, h}}, {"top", top}, {"bottom", bottom}, {"left", left}});
        Ok({{"cmd", "frames"}, {"n", 2}});
    }
    std::map<std::string, Box> Controls() {
        std::map<std::string, Box> out;
        const Json shown = Ok({{"cmd", "ui"}});
        for (const Json& e : shown["controls"]) {
            const Json& r = e["rect"];
            out[e["id"].get<std::string>()] = {r[0].get<float>(), r[1].get<float>(),
                                               r[2].get<float>(), r[3].get<float>()};
        }
        return out;
    }
    Box Of(const std::string& id) {
        const auto all = Controls();
        const auto it = all.find(id);
        EXPECT_NE(it, all.end()) << id << " is not shown";
        return it == all.end() ? Box{} : it->second;
    }
    std::string Text(const std::string& id) {
        return Ok({{"cmd", "text"}, {"id", id}})["text"].get<std::string>();
    }
    // "1 / 7" gives 7.
    int Pages(const std::string& id) {
        const std::string t = Text(id);
        return std::stoi(t.substr(t.find('/') + 1));
    }
    void Open(const std::string& id) {
        Ok({{"cmd", "press"}, {"id", id}});
        Ok({{"cmd", "frames"}, {"n", 30}});
    }
    void Close() {
        Ok({{"cmd", "key"}, {"key", "back"}});
        Ok({{"cmd", "frames"}, {"n", 30}});
    }
};

TEST_F(LandscapeSim, SidewaysTheHudStandsAlongTheEdgesAndUprightAgainWhereItWas) {
    Turn(412, 915, 48, 34, 0);
    const std::map<std::string, Box> upright = Controls();

    Turn(915, 412, 0, 21, 48);
    const Box money = Of("GUI.moneyText"), build = Of("GUI.BuildMode"), sell = Of("GUI.SellPower");
    EXPECT_LT(money.x + money.w, 915 * 0.35f) << "the resources stand on the left";
    EXPECT_GT(money.y, 412 * 0.6f) << "the resources stand at the top";
    EXPECT_GT(build.x, 915 * 0.8f) << "the button bar stands on the right";
    EXPECT_FLOAT_EQ(sell.x, build.x) << "the bar's buttons stand in one column";
    EXPECT_GT(build.y, sell.y + sell.h) << "build at the top of the column, sell at its foot";

    // Each paged panel is as high as the window lets it be, with fewer rows a page than upright.
    const struct {
        const char* opens;
        const char* panel;
        const char* pageText;
    } panels[] = {{"GUI.UpgradePanel", "GUI.upgradePanel", "UpgradeGUI.pageText"},
                  {"GUI.ResearchPanel", "GUI.researchPanel", "ResearchGUI.pageText"},
                  {"GUI.StatsPanel", "GUI.statsPanel", "StatsPanel.pageText"}};
    for (const auto& p : panels) {
        Open(p.opens);
        const Box face = Of(p.panel);
        EXPECT_TRUE(face.y >= 21 && face.y + face.h <= 412)
            << p.panel << " leaves the window's height";
        const int sideways = Pages(p.pageText);
        Close();
        Turn(412, 915, 48, 34, 0);
        Open(p.opens);
        EXPECT_GT(sideways, Pages(p.pageText)) << p.panel;
        Close();
        Turn(915, 412, 0, 21, 48);
    }

    Turn(412, 915, 48, 34, 0);
    const std::map<std::string, Box> again = Controls();
    for (const auto& [id, box] : upright) {
        const auto it = again.find(id);
        if (it == again.end()) continue;  // a message or a hint that has gone meanwhile
        EXPECT_TRUE(it->second.x == box.x && it->second.y == box.y && it->second.w == box.w &&
                    it->second.h == box.h)
            << id << " moved";
    }
}

}  // namespace
