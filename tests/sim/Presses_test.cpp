// Presses by id as a finger makes them: one a frame, an answer that says when nothing came of
// one, and whether a control pinned to the map is on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnlockFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace {

using Json = nlohmann::json;

class PressesSim : public simkit::UnlockSim {
protected:
    Json PressAnswer(const std::string& id) { return Send(Json{{"cmd", "press"}, {"id", id}}.dump()); }
    int64_t Frame() { return State()["frame"].get<int64_t>(); }
    Json UiEntry(const std::string& id) {
        const Json ui = Send(R"({"cmd":"ui"})");
        for (const Json& c : ui["controls"]) {
            if (c["id"] == id) return c;
        }
        return nullptr;
    }
    void OpenResearch(double points) {
        Frames(60);
        Set("researchPoints", points);
        Press("GUI.ResearchPanel");
        Frames(60);
    }
};

// A finger cannot press twice in one frame: the second press waits for the next frame, so the
// card is chosen from the list the first press opened.
TEST_F(PressesSim, TwoPressesInARowLandInTwoFrames) {
    Set("money", 100);
    const int64_t before = Frame();
    Press("GUI.BuildMode");
    EXPECT_EQ(Frame(), before) << "a first press waits for nothing";
    Press("BuildGUI.ChooseBuilding.0");
    EXPECT_EQ(Frame(), before + 1);
    EXPECT_TRUE(State()["buildMode"].get<bool>());
    Frames(1);
    Press("GUI.exitBuildModeButton");
    EXPECT_EQ(Frame(), before + 2) << "a frame ran since the last press";
}

TEST_F(PressesSim, TheSameTechnologyPressedTwiceInARowIsResearchedAndPaidOnce) {
    OpenResearch(10000);
    Press("ResearchGUI.UnlockTech.5");
    const Json second = PressAnswer("ResearchGUI.UnlockTech.5");
    EXPECT_FALSE(second["ok"].get<bool>()) << "its button is gone in the next frame";
    const Json s = State();
    EXPECT_DOUBLE_EQ(s["researchPoints"].get<double>(), 10000 - 2500);
    EXPECT_EQ(s["achiv_researchedTech"], 1);
}

// Two fingers can land on one button in the same frame: the technology is still paid once.
TEST_F(PressesSim, TwoFingersLiftedTogetherFromATechnologyPayForItOnce) {
    OpenResearch(10000);
    const auto entry = engine().services().ui->Describe("ResearchGUI.UnlockTech.5");
    ASSERT_TRUE(entry && entry->visible);
    const engine::Vec2 at{entry->screenRect.x + entry->screenRect.width / 2, entry->screenRect.y + entry->screenRect.height / 2};
    engine::Input& input = *engine().services().input;
    input.PointerDown(0, at);
    input.PointerDown(1, {at.x + 20, at.y});
    Frames(1);
    input.PointerUp(0, at);
    input.PointerUp(1, {at.x + 20, at.y});
    Frames(1);
    const Json s = State();
    EXPECT_EQ(s["unlockedTech"][5], 1);
    EXPECT_DOUBLE_EQ(s["researchPoints"].get<double>(), 10000 - 2500);
    EXPECT_EQ(s["achiv_researchedTech"], 1);
}

// A press the game turns down answers with its reason; one that tells the player with a message
// has done something and stays ok.
TEST_F(PressesSim, APressThatChangesNothingSaysWhy) {
    const struct Case {
        const char* what;
        double money, points;
        std::vector<std::string> before;  // presses that lead there, 0.2 s apart
        std::string id;
        const char* reason;  // null: the press acts
    } cases[] = {
        {"a card without the money", 0, 0, {"GUI.BuildMode"}, "BuildGUI.ChooseBuilding.0", "not enough money"},
        {"a card again within a second", 100, 0, {"GUI.BuildMode", "BuildGUI.ChooseBuilding.0", "GUI.exitBuildModeButton", "GUI.BuildMode"},
         "BuildGUI.ChooseBuilding.0", "a building was chosen less than a second ago"},
        {"research without the points", 0, 299, {"GUI.ResearchPanel"}, "ResearchGUI.UnlockTech.3", "not enough research points"},
        {"an upgrade without the money", 0, 0, {"GUI.UpgradePanel"}, "UpgradeGUI.CoalBurnerProduction", "not enough money"},
        {"an island without the money: the message says so", 0, 0, {"MapUnlockSystem.UnlockArea.0"},
         "MapUnlockSystem.mapPanel2.UnlockAreaByMoney", nullptr},
    };
    for (const Case& c : cases) {
        SetUp();
        Frames(60);
        Set("money", c.money);
        Set("researchPoints", c.points);
        for (const std::string& id : c.before) {
            Press(id);
            Ok({{"cmd", "advance"}, {"seconds", 0.2}});
        }
        const Json before = State();
        const Json answer = PressAnswer(c.id);
        if (!c.reason) {
            EXPECT_TRUE(answer["ok"].get<bool>()) << c.what << ": " << answer.dump();
            EXPECT_TRUE(State()["message"]["visible"].get<bool>()) << c.what;
            continue;
        }
        EXPECT_FALSE(answer["ok"].get<bool>()) << c.what;
        EXPECT_EQ(answer.value("error", ""), "line " + std::to_string(lineNumber) + ": " + c.id + " took no effect: " + c.reason)
            << c.what;
        const Json after = State();
        for (const char* field : {"money", "researchPoints", "buildMode", "unlockedTech", "catalogue"}) {
            EXPECT_EQ(after[field], before[field]) << c.what << ": " << field;
        }
    }
}

// The island buttons stand on the map: listed while their island is locked, on the screen only
// while the camera shows them (they follow it on the next frame).
TEST_F(PressesSim, AControlPinnedToTheMapSaysWhetherItIsOnTheScreen) {
    const std::string north = "MapUnlockSystem.UnlockArea.0", east = "MapUnlockSystem.UnlockArea.1";
    LookAt(2, 10);  // the north island's button
    Frames(1);
    EXPECT_TRUE(UiEntry(north)["onScreen"].get<bool>());
    EXPECT_FALSE(UiEntry(east)["onScreen"].get<bool>());
    EXPECT_TRUE(UiEntry(east)["visible"].get<bool>());
    LookAt(18, 0);
    Frames(1);
    EXPECT_FALSE(UiEntry(north)["onScreen"].get<bool>());
    EXPECT_TRUE(UiEntry(east)["onScreen"].get<bool>());
    EXPECT_TRUE(UiEntry("GUI.BuildMode")["onScreen"].get<bool>()) << "the HUD is always on the screen";
}

}  // namespace
