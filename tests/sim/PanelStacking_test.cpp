// A second panel over a first, as a player opens them: it takes the first one's place (one close
// button shows), and closing it never brings the button bar back across a panel or the build menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"

namespace {

class PanelStackingSim : public simkit::SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        Ok({{"cmd", "frames"}, {"n", 30}});
    }
    void Press(const std::string& id) {
        Ok({{"cmd", "press"}, {"id", id}});
        Ok({{"cmd", "frames"}, {"n", 30}});  // panels move in a quarter of a second
    }
    bool Visible(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}})["visible"].get<bool>(); }
    // The close buttons a player sees now, among those of the panels here.
    std::vector<std::string> ShownCloses() {
        std::vector<std::string> shown;
        for (const char* id : {"GUI.buildingsList_Panel.Close", "GUI.upgradePanel.Close", "GUI.researchPanel.Close",
                               "GUI.helpPanel.Close", "GUI.morePanel.Close", "GUI.statsPanel.Close",
                               "GUI.prestigePanel.Close", "GUI.ContactCloseButton",
                               "SocialPlatforms.achievementsPanel.Close"}) {
            if (Visible(id)) shown.push_back(id);
        }
        return shown;
    }
};

TEST_F(PanelStackingSim, ASecondPanelTakesTheFirstOnesPlaceWithOneCloseButton) {
    struct Case {
        std::vector<std::string> presses;
        const char* close;
    } cases[] = {
        {{"GUI.UpgradePanel", "GUI.HelpPanel"}, "GUI.helpPanel.Close"},
        {{"GUI.MorePanel", "GUI.PrestigePanelShow"}, "GUI.prestigePanel.Close"},
        {{"GUI.MorePanel", "GUI.ContactButton"}, "GUI.ContactCloseButton"},
        {{"GUI.MorePanel", "SocialPlatforms.ShowAchivementsUI"}, "SocialPlatforms.achievementsPanel.Close"},
        {{"GUI.BuildMode", "GUI.HelpPanel"}, "GUI.helpPanel.Close"},
    };
    for (const Case& c : cases) {
        for (const std::string& id : c.presses) Press(id);
        EXPECT_EQ(ShownCloses(), std::vector<std::string>{c.close}) << c.presses.back();
        for (int i = 0; i < 3 && !ShownCloses().empty(); ++i) Press(ShownCloses().front());
        Ok({{"cmd", "frames"}, {"n", 90}});
        EXPECT_TRUE(Visible("GUI.BuildMode")) << c.presses.back() << ": the bar is back over the map";
    }
}

// The more panel comes back when what it opened closes.
TEST_F(PanelStackingSim, ClosingTheSecondPanelBringsTheFirstBack) {
    Press("GUI.MorePanel");
    Press("GUI.PrestigePanelShow");
    EXPECT_FALSE(Visible("GUI.morePanel.Close"));
    Press("GUI.prestigePanel.Close");
    EXPECT_TRUE(Visible("GUI.morePanel.Close"));
    EXPECT_FALSE(Visible("GUI.BuildMode")) << "the bar stays away while the more panel is open";
}

// A panel opened while placing buildings and closed again leaves the bar away: the mode goes on.
TEST_F(PanelStackingSim, ClosingAPanelInBuildModeLeavesTheBarAway) {
    Press("GUI.BuildMode");
    Press("BuildGUI.ChooseBuilding.0");
    Press("GUI.HelpPanel");
    Press("GUI.helpPanel.Close");
    EXPECT_TRUE(Ok({{"cmd", "state"}})["buildMode"].get<bool>());
    EXPECT_TRUE(Visible("GUI.exitBuildModeButton"));
    EXPECT_FALSE(Visible("GUI.BuildMode"));
    EXPECT_FALSE(Visible("GUI.SellPower"));
}

}  // namespace
