// Prestige through the sim: the panel's lines, its availability, the confirmation, the reset
// sequence and the start after it.
#include <gtest/gtest.h>

#include <string>

#include "UnlockFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progression/PrestidgePanel.h"

namespace {

using Json = nlohmann::json;

constexpr int kTreeX = 3, kTreeY = 1;
constexpr int kTechnologies = 42;
// Three reset texts: shown one a second after a second's wait, then a second more.
constexpr double kSequenceSeconds = 5;

class PrestigeSim : public simkit::UnlockSim {
protected:
    engine::PreferenceStore& Prefs() { return *session->host().engine().services().prefs; }
    void SetPrestiges(int n) { Prefs().SetInt("prestidge", n); }
    void ResearchAllBut(int left) {
        for (int i = 1; i < kTechnologies - left; ++i) {
            Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", i}, {"value", 1}});
        }
    }
    void OpenPanel() {
        Press("GUI.MorePanel");
        Frames(30);
        Press("GUI.PrestigePanelShow");
        Frames(30);
    }
    std::string Shown(const std::string& id) { return Text(id)["text"].get<std::string>(); }
    bool Visible(const std::string& id) { return Text(id)["visible"].get<bool>(); }
};

struct LineCase {
    int prestiges;
    const char* level;
    const char* bonus;
    const char* button;
    const char* multiplier;
};

class PrestigeLines : public PrestigeSim, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PrestigeLines, ShowTheLevelTheBonusAndTheNextBonus) {
    SetPrestiges(GetParam().prestiges);
    ResearchAllBut(0);
    OpenPanel();
    EXPECT_EQ(Shown("PrestidgePanel.levelText"), GetParam().level);
    EXPECT_EQ(Shown("PrestidgePanel.bonusText"), std::string("OFFICE BONUS: X") + GetParam().bonus);
    EXPECT_EQ(Shown("PrestidgePanel.buttonBonusText"), GetParam().button);
    Press("PrestidgePanel.AskPrestidge");
    Frames(30);
    EXPECT_EQ(Shown("PrestidgePanel.confirmMultiplierText"), std::string("NEW PRODUCTION MULTIPLIER: X") + GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Counts, PrestigeLines,
                         ::testing::Values(LineCase{0, "LEVEL 0", "1", "X4 BONUS!", "4"},
                                           LineCase{2, "LEVEL 2", "16", "X64 BONUS!", "64"}),
                         [](const ::testing::TestParamInfo<LineCase>& p) {
                             return "Count" + std::to_string(p.param.prestiges);
                         });

TEST_F(PrestigeSim, OneTechnologyShortTheButtonIsNotInteractable) {
    ResearchAllBut(1);
    OpenPanel();
    EXPECT_TRUE(Visible("PrestidgePanel.prestidgeNotAvailable"));
    EXPECT_FALSE(Text("PrestidgePanel.prestidgeAvailable")["visible"].get<bool>());
    EXPECT_TRUE(Refused("PrestidgePanel.AskPrestidge"));
    EXPECT_FALSE(game::PrestidgePanel::Instance->buttonAnimator->enabled());
    // Researching the last one and opening the panel again offers the reset.
    Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", kTechnologies - 1}, {"value", 1}});
    Press("GUI.prestigePanel.Close");
    Frames(30);
    Press("GUI.PrestigePanelShow");
    Frames(30);
    EXPECT_TRUE(Visible("PrestidgePanel.prestidgeAvailable"));
    EXPECT_TRUE(game::PrestidgePanel::Instance->buttonAnimator->enabled());
    Press("PrestidgePanel.AskPrestidge");
}

TEST_F(PrestigeSim, TheButtonOnlyAsksAndCancelChangesNothing) {
    ResearchAllBut(0);
    OpenPanel();
    Press("PrestidgePanel.AskPrestidge");
    Frames(30);
    EXPECT_TRUE(Visible("PrestidgePanel.keptText"));
    EXPECT_TRUE(Visible("PrestidgePanel.lostText"));
    Press("PrestidgePanel.CancelPrestidge");
    Ok({{"cmd", "advance"}, {"seconds", 2 * kSequenceSeconds}});
    EXPECT_EQ(State()["scene"], 1);
    EXPECT_EQ(Prefs().GetInt("prestidge_load", 0), 0);
    EXPECT_EQ(State()["unlockedTech"][kTechnologies - 1], 1);
    EXPECT_TRUE(Refused("PrestidgePanel.Prestidge"));  // the confirmation is closed
}

// Count 2, a building, a cleared tree, the special area, tools, muting and renewal off: the reset
// keeps what it must, and the count is raised once and saved at once.
TEST_F(PrestigeSim, TheResetStartsAnEmptyGameWithTheCountRaisedAndSavedOnce) {
    SetPrestiges(2);
    BuildWindTurbine(1, 1);
    ASSERT_TRUE(BuildingOn(1, 1));
    Set("axes", 4);
    Tap(kTreeX, kTreeY);
    for (int n = 0; n < 4; ++n) Press("RemoveObstaclesWindow.UseButton");
    Frames(10);
    Press("MapUnlockSystem.UnlockSpecialArea");
    Frames(30);
    Press("MapUnlockSystem.specialMPanel2.UnlockSpecialAreaConfirmed");
    Frames(30);
    Set("money", 5e6);
    Press("MapUnlockSystem.UnlockArea.0");
    Frames(30);
    Press("MapUnlockSystem.mapPanel2.UnlockAreaByMoney");
    Frames(30);
    ASSERT_EQ(State()["unlockedAreas"], Json::parse("[1,0,0,0,0,0,0,0,1]"));
    Set("axes", 3);
    Set("dynamites", 2);
    Set("soundMuted", true);
    Set("autoReplacing", false);
    Set("CoalBurner_ProductionLvl", 3);
    ResearchAllBut(0);
    OpenPanel();
    Press("PrestidgePanel.AskPrestidge");
    Frames(30);
    Press("PrestidgePanel.Prestidge");
    EXPECT_TRUE(Refused("PrestidgePanel.AskPrestidge"));
    Ok({{"cmd", "advance"}, {"seconds", kSequenceSeconds - 0.1}});
    EXPECT_TRUE(Visible("PrestidgePanel.resetTexts.2"));
    EXPECT_EQ(Prefs().GetInt("prestidge_load", 0), 0);
    EXPECT_EQ(State()["scene"], 1);
    Frames(30);  // the mark, the start scene, the game again

    const Json s = State();
    EXPECT_EQ(s["prestidgeMultiplier"], 64.0);
    EXPECT_EQ(Prefs().GetInt("prestidge", 0), 3);
    // Saved at once: the mark is cleared in the same commit as the raised count.
    EXPECT_EQ(Prefs().GetInt("prestidge_load", 1), 0);
    EXPECT_TRUE(s["buildings"].empty());
    EXPECT_EQ(s["catalogue"]["CoalBurner"]["productionlvl"], 0);
    EXPECT_DOUBLE_EQ(s["money"].get<double>(), 2);  // the purse of a new game
    EXPECT_EQ(s["unlockedAreas"], Json::parse("[0,0,0,0,0,0,0,0,1]"));
    EXPECT_EQ(Obstacle(kTreeX, kTreeY)["standing"], false);
    EXPECT_EQ(s["axes"], 3);
    EXPECT_EQ(s["dynamites"], 2);
    EXPECT_EQ(s["soundMuted"], true);
    EXPECT_EQ(s["autoReplacing"], false);
    EXPECT_EQ(s["chronoPanelOpen"], false);
    int researched = 0;
    for (const Json& flag : s["unlockedTech"]) researched += flag.get<int>();
    EXPECT_EQ(researched, 1);

    // A restart right away raises nothing more and restores the reset game.
    Restart();
    EXPECT_EQ(Prefs().GetInt("prestidge", 0), 3);
    EXPECT_EQ(State()["prestidgeMultiplier"], 64.0);
    EXPECT_TRUE(State()["buildings"].empty());
    EXPECT_EQ(State()["autoReplacing"], false);
}

// A close (the window's or the sim's quit) at any frame from the mark to the reset start's first
// save: the next start settles on the count raised once, with the map emptied and the research
// given up, and a start after that raises nothing more.
TEST_F(PrestigeSim, ClosingAtAnyFrameFromTheMarkToTheFirstSaveRaisesTheCountOnce) {
    bool closedAfterTheFirstSave = false;
    for (int framesAfterMark = 0; !closedAfterTheFirstSave; ++framesAfterMark) {
        ASSERT_LT(framesAfterMark, 30) << "no first save came after the reset";
        SetUp();
        SetPrestiges(2);
        BuildWindTurbine(1, 1);
        ResearchAllBut(0);
        OpenPanel();
        Press("PrestidgePanel.AskPrestidge");
        Frames(30);
        Press("PrestidgePanel.Prestidge");
        Ok({{"cmd", "advance"}, {"seconds", kSequenceSeconds - 0.1}});
        for (int n = 0; n < 60 && Prefs().GetInt("prestidge_load", 0) != 1; ++n) Frames(1);
        ASSERT_EQ(Prefs().GetInt("prestidge_load", 0), 1);
        Frames(framesAfterMark);
        closedAfterTheFirstSave = Prefs().GetInt("prestidge_load", 1) == 0;

        for (int start = 0; start < 2; ++start) {
            Restart();
            const Json s = State();
            const std::string when = std::to_string(framesAfterMark) + " frames after the mark, start " + std::to_string(start);
            EXPECT_EQ(Prefs().GetInt("prestidge", 0), 3) << when;
            EXPECT_EQ(Prefs().GetInt("prestidge_load", 1), 0) << when;
            EXPECT_EQ(s["prestidgeMultiplier"], 64.0) << when;
            EXPECT_TRUE(s["buildings"].empty()) << when;
            int researched = 0;
            for (const Json& flag : s["unlockedTech"]) researched += flag.get<int>();
            EXPECT_EQ(researched, 1) << when;
        }
    }
}

}  // namespace
