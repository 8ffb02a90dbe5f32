// The back key through the sim: it closes the topmost open panel or leaves a mode first; only
// with nothing open does it ask before quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"

namespace {

using simkit::Json;

class BackKeySim : public simkit::SimFixture {
protected:
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    void Press(const std::string& id) { Ok({{"cmd", "press"}, {"id", id}}); }
    bool Visible(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}})["visible"].get<bool>(); }
    Json Back() { return Ok({{"cmd", "key"}, {"key", "back"}}); }
    std::string Message() {
        const Json m = Ok({{"cmd", "text"}, {"id", "GUI.messageText"}});
        return m["visible"].get<bool>() ? m["text"].get<std::string>() : std::string();
    }
};

struct Case {
    std::vector<std::string> open;  // presses that open it
    std::string shown;              // what is shown until back closes it
};

TEST_F(BackKeySim, BackClosesWhatIsOpenInsteadOfAskingToQuit) {
    const Case cases[] = {
        {{"GUI.BuildMode"}, "GUI.buildingsList_Panel"},
        {{"GUI.UpgradePanel"}, "GUI.upgradePanel"},
        {{"GUI.ResearchPanel"}, "GUI.researchPanel"},
        {{"GUI.HelpPanel"}, "GUI.helpPanel"},
        {{"GUI.StatsPanel"}, "GUI.statsPanel"},
        {{"GUI.MorePanel"}, "GUI.morePanel"},
        {{"GUI.MorePanel", "GUI.ContactButton"}, "GUI.contactPanel"},
        {{"GUI.MorePanel", "SettingsPanel.ShowPanel"}, "SettingsPanel.settingsPanel"},
        {{"MapUnlockSystem.UnlockSpecialArea"}, "MapUnlockSystem.specialMPanel2"},
        {{"GUI.DeleteMode"}, "GUI.exitDeleteModeButton"},
    };
    Advance(3);  // past the offline panel's first frame and the start-up messages
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        for (const std::string& id : c.open) {
            Press(id);
            Advance(1);
        }
        ASSERT_TRUE(Visible(c.shown));
        EXPECT_EQ(Back()["quit"], false);
        Advance(1);
        EXPECT_FALSE(Visible(c.shown));
        EXPECT_EQ(Message(), "");
        // What it uncovered (the more panel under settings and contact) closes the same way.
        while (Visible("GUI.morePanel")) {
            Back();
            Advance(1);
        }
        Advance(3);  // the exit message of a stray back has gone
    }
}

TEST_F(BackKeySim, ASecondPanelClosesFirstAndUncoversTheOneBelow) {
    Advance(3);
    Press("GUI.MorePanel");
    Advance(1);
    Press("SettingsPanel.ShowPanel");
    Advance(1);
    Back();
    Advance(1);
    EXPECT_FALSE(Visible("SettingsPanel.settingsPanel"));
    EXPECT_TRUE(Visible("GUI.morePanel"));
    Back();
    Advance(1);
    EXPECT_FALSE(Visible("GUI.morePanel"));
}

TEST_F(BackKeySim, WithNothingOpenBackAsksThenQuits) {
    Advance(3);
    Press("GUI.HelpPanel");
    Advance(1);
    Back();  // closes the help panel; the quit clock has not started
    Advance(1);
    EXPECT_EQ(Back()["quit"], false);
    Ok({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(Message(), "PRESS BACK AGAIN TO EXIT");
    EXPECT_EQ(Back()["quit"], true);
}

}  // namespace
