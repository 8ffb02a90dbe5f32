// The first-launch tutorial through the sim, followed as a player follows it: read the guide,
// press OK, tap where the hand points. Also a player who goes out of order or restarts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Canvas.h"
#include "game/ui/HandPlacement.h"
#include "game/scene/TutorialManager.h"

namespace {

using Json = nlohmann::json;

constexpr int kWindTurbine = 0;
// The money the guide waits for before the upgrade and before the research.
constexpr double kUpgradeMoney = 40, kResearchMoney = 150;

class TutorialSim : public simkit::SimFixture {
protected:
    Json State() { return Send(R"({"cmd":"state"})"); }
    Json Tutorial() { return State()["tutorial"]; }
    int Step() { return Tutorial()["step"].get<int>(); }
    double Money() { return State()["money"].get<double>(); }
    void Frames(int n) { Ok({{"cmd", "frames"}, {"n", n}}); }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    void Press(const std::string& id) { Ok({{"cmd", "press"}, {"id", id}}); }
    void Back() { Ok({{"cmd", "key"}, {"key", "back"}}); }
    void TapTile(int x, int y) { Ok({{"cmd", "tap"}, {"tile", {x, y}}}); }
    // What the guide says, empty while it is not shown.
    std::string Said() {
        const Json t = Send(R"({"cmd":"text","id":"TutorialManager.text"})");
        return t["visible"].get<bool>() ? t["text"].get<std::string>() : std::string();
    }
    Json HandPoint() { return Tutorial()["hand"]; }
    // A tap on the hand's fingertip: what a player following it does.
    void TapTheHand() {
        const Json hand = HandPoint();
        ASSERT_TRUE(hand.is_array()) << "no hand at step " << Step();
        Ok({{"cmd", "tap"}, {"screen", hand}});
        Frames(30);  // what opens slides in
    }
    void AcknowledgeIntroduction() {
        Advance(1.1);
        Press("TutorialManager.OKButton");
        Frames(2);
    }
    // The list, the turbine's card, the tile the hand shows, the confirmation: steps 1 to 4.
    void BuildTheTurbine() {
        for (int i = 0; i < 4; ++i) TapTheHand();
    }
    // Up to step 13: the first turbine built, worn out, its power sold, renewed, the praise read.
    void PlayToTheSavingStep() {
        AcknowledgeIntroduction();
        BuildTheTurbine();
        Advance(5.5);
        TapTheHand();  // sell
        Advance(0.6);
        TapTheHand();  // renew
        Advance(5.2);
        Press("TutorialManager.OKButton");
        Frames(2);
    }
    Json Turbine() {
        const Json state = State();
        for (const Json& b : state["buildings"]) {
            if (b["buildingType"] == kWindTurbine) return b;
        }
        return nullptr;
    }
    // A player growing the business: more turbines along row `y` of the island, then worn-out
    // ones renewed and the power sold until the money reaches `target`.
    void EarnUpTo(double target, int y) {
        Press("GUI.BuildMode");
        Press("BuildGUI.ChooseBuilding." + std::to_string(kWindTurbine));
        Frames(20);
        Ok({{"cmd", "drag"}, {"tiles", {{-2, y}, {-1, y}, {0, y}, {1, y}, {2, y}, {3, y}}}});
        Press("BuildingSystem.PlaceBuilding");
        Frames(10);
        for (int round = 0; round < 40 && Money() < target; ++round) {
            Advance(State()["catalogue"]["WindTurbine"]["lifeTime"].get<double>());
            Press("GUI.SellPower");
            const Json state = State();
            for (const Json& b : state["buildings"]) {
                if (b["lifetime"].get<double>() <= 0) TapTile(b["x"].get<int>(), b["y"].get<int>());
            }
        }
        ASSERT_GE(Money(), target);
    }
    // Saves up, then follows the hand to the panel's button and to what to buy inside; closes it.
    void BuyInThePanel(double money, int row, int buttonStep, const char* panelOpen) {
        EarnUpTo(money, row);
        Advance(1.1);
        ASSERT_EQ(Step(), buttonStep);
        TapTheHand();
        EXPECT_TRUE(State()[panelOpen].get<bool>());
        TapTheHand();
        Back();
    }
};

// The whole OK button takes a tap: no bar control lies over its corner.
TEST_F(TutorialSim, TheOkButtonTakesATapAtItsRightEnd) {
    Advance(1.1);
    const engine::GameObject* ok = engine().services().ui->ids().Find("TutorialManager.OKButton");
    ASSERT_NE(ok, nullptr);
    const engine::Rect r = ok->GetComponent<engine::UiRect>()->ScreenRect();
    Ok({{"cmd", "tap"}, {"screen", {r.x + r.width - 8, r.y + r.height / 2}}});
    EXPECT_TRUE(Tutorial()["okButtonClicked"].get<bool>());
    EXPECT_TRUE(State()["buttonsActive"].get<bool>());
}

// The hand pointing up at the turbine's lifetime upgrade leaves the row's prices and levels readable.
TEST_F(TutorialSim, TheHandAtTheLifetimeUpgradeLeavesTheTurbinesTextsClear) {
    PlayToTheSavingStep();
    EarnUpTo(kUpgradeMoney, 2);
    Advance(1.1);
    TapTheHand();  // the upgrade panel opens
    ASSERT_EQ(Step(), 15);
    const Json hand = HandPoint();
    ASSERT_TRUE(hand.is_array());
    engine::UiIds& ids = engine().services().ui->ids();
    const engine::Rect body = game::TutorialManager::Instance->handScreenRect();
    for (const char* id : {"UpgradeGUI.turbinePrice1Text", "UpgradeGUI.turbinePrice2Text", "UpgradeGUI.turbinelvl1Text",
                           "UpgradeGUI.turbinelvl2Text"}) {
        const engine::Rect t = ids.Find(id)->GetComponent<engine::UiRect>()->ScreenRect();
        const engine::Text* text = ids.Find(id)->GetComponent<engine::Text>();
        // The words are centred in their strip, within a sixth of its width either side of the middle.
        const float mid = t.x + t.width / 2, half = t.width / 6;
        const bool covered = body.x < mid + half && body.x + body.width > mid - half && body.y < t.y + t.height &&
                             body.y + body.height > t.y;
        EXPECT_FALSE(covered) << id << " \"" << text->text << "\"";
    }
}

TEST_F(TutorialSim, AScriptedPlayerFollowsEveryStepFromTheFirstTurbineToTheFirstTechnology) {
    Advance(1.1);
    EXPECT_EQ(Step(), 0);
    EXPECT_TRUE(State()["tutorial"]["tutorialActive"].get<bool>());
    EXPECT_FALSE(Said().empty());
    Press("TutorialManager.OKButton");
    Frames(2);
    ASSERT_EQ(Step(), 1);
    const std::string buildHint = Said();
    Advance(10);  // the guide waits for the player
    EXPECT_EQ(Step(), 1);

    TapTheHand();
    EXPECT_TRUE(State()["buildPanelOpen"].get<bool>());
    EXPECT_EQ(Said(), "");  // hand only over the list
    TapTheHand();
    EXPECT_TRUE(State()["buildMode"].get<bool>());
    Advance(0.6);
    const Json mapPoint = HandPoint();
    TapTheHand();
    EXPECT_NE(HandPoint(), mapPoint) << "a laid frame moves the hand to the confirmation";
    TapTheHand();
    const Json turbine = Turbine();
    ASSERT_TRUE(turbine.is_object());
    EXPECT_EQ(turbine["x"], 0);  // the tile under the hand: map point (-16, 16)
    EXPECT_EQ(turbine["y"], 1);
    EXPECT_EQ(Step(), 6);
    EXPECT_NE(Said(), buildHint);

    Advance(5.5);
    ASSERT_EQ(Step(), 7);
    Advance(5);
    EXPECT_EQ(Step(), 7);
    TapTheHand();
    EXPECT_GT(Money(), 2);
    Advance(0.6);
    ASSERT_EQ(Step(), 9);
    const Json camera = Send(R"({"cmd":"camera"})")["center"];
    EXPECT_NEAR(camera[0].get<double>(), -16, 0.01);  // moved to the turbine
    EXPECT_NEAR(camera[1].get<double>(), 16, 0.01);
    TapTheHand();
    EXPECT_GT(Turbine()["lifetime"].get<double>(), 0);
    Advance(5.2);
    ASSERT_EQ(Step(), 12);
    Press("TutorialManager.OKButton");
    Frames(2);

    BuyInThePanel(kUpgradeMoney, 2, 14, "upgradePanelOpen");
    EXPECT_EQ(State()["catalogue"]["WindTurbine"]["LifeTimelvl"], 1);
    Advance(15.2);
    BuyInThePanel(kResearchMoney, 3, 17, "researchPanelOpen");
    EXPECT_EQ(State()["unlockedTech"][1], 1);
    Advance(1.1);
    ASSERT_EQ(Step(), 20);
    Press("TutorialManager.OKButton");
    Frames(2);
    const Json over = Tutorial();
    EXPECT_EQ(over["step"], 21);
    EXPECT_FALSE(over["tutorialActive"].get<bool>());
    EXPECT_FALSE(over["shown"].get<bool>());
    Advance(1.1);
    EXPECT_EQ(Tutorial()["chapter"], 2) << "the second chapter waits, silent, for heat plants";
    EXPECT_EQ(Step(), 0);
    EXPECT_FALSE(Tutorial()["shown"].get<bool>());
}

// Every way back out of a step returns to the step that opens it, with the guide showing it.
TEST_F(TutorialSim, LeavingTheListOrBuildModeWithoutBuildingLeadsBackToTheBuildButton) {
    AcknowledgeIntroduction();
    const Json buildButton = HandPoint();
    const std::string hint = Said();
    const struct {
        const char* way;
        std::vector<std::string> presses;
        int step;
    } kWaysOut[] = {
        {"closing the list", {"GUI.BuildMode"}, 2},
        {"leaving build mode", {"GUI.BuildMode", "BuildGUI.ChooseBuilding.0"}, 4},
    };
    for (const auto& w : kWaysOut) {
        for (const std::string& id : w.presses) Press(id);
        Frames(40);
        EXPECT_EQ(Step(), w.step) << w.way;
        Back();
        Frames(2);
        EXPECT_EQ(Step(), 1) << w.way;
        EXPECT_EQ(HandPoint(), buildButton) << w.way;
        EXPECT_EQ(Said(), hint) << w.way;
    }
}

TEST_F(TutorialSim, ATurbineBuiltBeforeTheIntroductionIsAcknowledgedSkipsTheBuildingSteps) {
    Press("GUI.BuildMode");
    Press("BuildGUI.ChooseBuilding.0");
    Frames(20);
    TapTile(1, 1);
    Press("BuildingSystem.PlaceBuilding");
    Frames(10);
    AcknowledgeIntroduction();
    EXPECT_EQ(Step(), 6);
    EXPECT_FALSE(Said().empty());
}

TEST_F(TutorialSim, RemovingTheTurbineBeforeItIsRenewedLeadsBackToBuildingOne) {
    AcknowledgeIntroduction();
    const Json buildButton = HandPoint();
    BuildTheTurbine();
    Advance(5.5);
    TapTheHand();  // sell
    Advance(0.6);
    ASSERT_EQ(Step(), 9);
    Press("GUI.DeleteMode");
    TapTile(0, 1);
    Press("BuildingSystem.DeleteBuildings");
    Frames(10);
    EXPECT_TRUE(Turbine().is_null());
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(HandPoint(), buildButton);
    BuildTheTurbine();
    EXPECT_EQ(Step(), 6);
}

TEST_F(TutorialSim, ClosingTheUpgradePanelBeforeBuyingLeadsBackToItsButton) {
    PlayToTheSavingStep();
    ASSERT_EQ(Step(), 13);
    Ok({{"cmd", "set"}, {"field", "money"}, {"value", kUpgradeMoney}});  // saved up meanwhile
    Advance(1.1);
    ASSERT_EQ(Step(), 14);
    const Json upgradeButton = HandPoint();
    TapTheHand();
    EXPECT_EQ(Step(), 15);
    Back();
    Frames(2);
    EXPECT_EQ(Step(), 14);
    EXPECT_EQ(HandPoint(), upgradeButton);
}

// The player who bought the upgrade before being asked still opens the panel once, then the
// step passes at once.
TEST_F(TutorialSim, AnUpgradeBoughtEarlierPassesItsStepOnceThePanelIsOpen) {
    PlayToTheSavingStep();
    Ok({{"cmd", "set"}, {"field", "WindTurbine_LifeTimeLvl"}, {"value", 1}});
    Ok({{"cmd", "set"}, {"field", "money"}, {"value", kUpgradeMoney}});
    Advance(1.1);
    ASSERT_EQ(Step(), 14);
    TapTheHand();
    EXPECT_EQ(Step(), 15);
    EXPECT_TRUE(HandPoint().is_null()) << "nothing left to point at in the panel";
    Advance(15.1);
    EXPECT_EQ(Step(), 16);
}

TEST_F(TutorialSim, APanelOpenedDuringAStepHidesTheGuideUntilItCloses) {
    AcknowledgeIntroduction();
    Press("GUI.StatsPanel");
    Frames(1);
    EXPECT_FALSE(Tutorial()["shown"].get<bool>());
    EXPECT_EQ(Step(), 1);
    Back();
    Frames(1);
    EXPECT_TRUE(Tutorial()["shown"].get<bool>());
    EXPECT_FALSE(Said().empty());
}

TEST_F(TutorialSim, MoreThanTwoMoneyWhenTheTurbineWearsOutSkipsTheSellStep) {
    AcknowledgeIntroduction();
    BuildTheTurbine();
    Ok({{"cmd", "set"}, {"field", "money"}, {"value", 10}});
    Advance(5.2);
    EXPECT_GE(Step(), 8);
    Advance(0.6);
    EXPECT_EQ(Step(), 9);
}

// A restart saves, and a saved game never shows the tutorial again: the player goes on playing.
TEST_F(TutorialSim, ARestartMidwayEndsTheTutorialAndTheGameGoesOn) {
    AcknowledgeIntroduction();
    BuildTheTurbine();
    Advance(5.5);
    ASSERT_EQ(Step(), 7);
    Ok({{"cmd", "restart"}});
    Advance(3);
    const Json after = Tutorial();
    EXPECT_FALSE(after["tutorialActive"].get<bool>());
    EXPECT_FALSE(after["shown"].get<bool>());
    EXPECT_EQ(Said(), "");
    const double before = Money();
    Press("GUI.SellPower");
    EXPECT_GT(Money(), before);
    TapTile(0, 1);
    EXPECT_GT(Turbine()["lifetime"].get<double>(), 0);
}

}  // namespace

// The second chapter, for a player who has played before: heat plants researched, it shows a
// generator, the plant beside it, the heat arriving and an office; and the automatic renewal.
namespace {

constexpr int kSolarPanel = 21, kOffice1 = 1, kSmallGenerator = 13;
constexpr int kTurbineManager = 3, kOffices = 2, kHeatPlants = 5;
// The second chapter's steps a test waits on.
constexpr int kGeneratorStep = 2, kPlantStep = 6, kHeatStep = 10, kHeatOkStep = 11, kOfficeStep = 12,
              kChainOkStep = 16, kRenewalStep = 1, kChapterOver = 17;

class PlantChapterSim : public TutorialSim {
protected:
    // A game saved once, rich enough for every building of the chapter.
    void SetUp() override {
        TutorialSim::SetUp();
        StartAsReturningPlayer();
    }
    void StartAsReturningPlayer() {
        Ok({{"cmd", "restart"}});
        Advance(0.5);
        Ok({{"cmd", "set"}, {"field", "money"}, {"value", 1e9}});
        Research(kOffices);
        Advance(1.5);
    }
    void Research(int technology) {
        Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", technology}, {"value", 1}});
        Frames(2);
    }
    // Built by the player's own presses; a second apart, as the menu takes choices.
    void Build(int type, int x, int y) {
        Advance(1.1);
        Press("GUI.BuildMode");
        Press("BuildGUI.ChooseBuilding." + std::to_string(type));
        Frames(20);
        TapTile(x, y);
        Press("BuildingSystem.PlaceBuilding");
        Advance(0.6);
    }
    bool Stands(int type, int x, int y) {
        const Json state = State();
        for (const Json& b : state["buildings"]) {
            if (b["buildingType"] == type && b["x"] == x && b["y"] == y) return true;
        }
        return false;
    }
    int Count(int type) {
        const Json state = State();
        int n = 0;
        for (const Json& b : state["buildings"]) n += b["buildingType"] == type;
        return n;
    }
    void PressOk() {
        Press("TutorialManager.OKButton");
        Frames(2);
    }
    // The build button, the kind's card (turning the menu's pages where the hand shows the
    // arrow), then, once the list has slid away, the step's tile.
    void ChooseWhereTheHandShows() {
        TapTheHand();
        for (int taps = 0; taps < 6 && !State()["buildMode"].get<bool>(); ++taps) TapTheHand();
        ASSERT_TRUE(State()["buildMode"].get<bool>());
        Advance(0.6);
    }
    int Stored() { return engine().services().prefs->GetInt("tutorial_chapter2", -1); }
};

TEST_F(PlantChapterSim, AScriptedPlayerFollowsTheHandFromTheGeneratorToTheOfficeAndTheRenewalNote) {
    EXPECT_EQ(Tutorial()["chapter"], 2);
    EXPECT_EQ(Step(), 0);
    Advance(30);  // nothing is said before heat plants are researched
    EXPECT_FALSE(Tutorial()["shown"].get<bool>());
    Research(kHeatPlants);
    ASSERT_EQ(Step(), kGeneratorStep);
    EXPECT_FALSE(Said().empty());
    ChooseWhereTheHandShows();
    EXPECT_TRUE(HandPoint().is_null()) << "any tile will do";
    TapTile(2, 1);
    TapTheHand();  // the confirmation
    ASSERT_TRUE(Stands(kSmallGenerator, 2, 1));

    ASSERT_EQ(Step(), kPlantStep);
    ChooseWhereTheHandShows();
    TapTheHand();  // the free tile beside the generator
    TapTheHand();
    ASSERT_EQ(Count(kSolarPanel), 1);
    if (Step() == kHeatStep) {
        EXPECT_TRUE(HandPoint().is_array()) << "the hand shows the generator";
    }
    Advance(1.5);
    EXPECT_EQ(Count(kSolarPanel), 1) << "the panel stands, feeding its generator";
    ASSERT_EQ(Step(), kHeatOkStep);
    PressOk();

    ASSERT_EQ(Step(), kOfficeStep);
    ChooseWhereTheHandShows();
    TapTile(-1, 2);
    TapTheHand();
    ASSERT_TRUE(Stands(kOffice1, -1, 2));
    ASSERT_EQ(Step(), kChainOkStep);
    PressOk();

    EXPECT_EQ(Step(), 0) << "waiting for the automatic renewal";
    EXPECT_FALSE(Tutorial()["shown"].get<bool>());
    Research(kTurbineManager);
    ASSERT_EQ(Step(), kRenewalStep);
    PressOk();
    EXPECT_EQ(Step(), kChapterOver);
    EXPECT_EQ(Stored(), 7);

    Ok({{"cmd", "restart"}});
    Advance(3);
    EXPECT_EQ(Step(), kChapterOver) << "never comes back";
    EXPECT_FALSE(Tutorial()["shown"].get<bool>());
}

TEST_F(PlantChapterSim, AGeneratorBuiltBeforeHeatPlantsAreResearchedSkipsTheGeneratorSteps) {
    Build(kSmallGenerator, 2, 1);
    Research(kHeatPlants);
    ASSERT_EQ(Step(), kPlantStep);
    ChooseWhereTheHandShows();
    TapTheHand();  // the free tile beside the generator
    TapTheHand();
    EXPECT_EQ(Count(kSolarPanel), 1);
    Advance(1.5);
    EXPECT_EQ(Step(), kHeatOkStep);
}

// Every way out of a build step leads back to the build button with the step's text.
TEST_F(PlantChapterSim, LeavingTheListOrBuildModeLeadsBackToTheBuildButton) {
    Research(kHeatPlants);
    Build(kSmallGenerator, 2, 1);
    ASSERT_EQ(Step(), kPlantStep);
    const Json buildButton = HandPoint();
    const std::string hint = Said();
    for (const bool chosen : {false, true}) {
        if (chosen) {
            ChooseWhereTheHandShows();
        } else {
            TapTheHand();
        }
        Back();
        Frames(2);
        EXPECT_EQ(Step(), kPlantStep) << chosen;
        EXPECT_EQ(HandPoint(), buildButton) << chosen;
        EXPECT_EQ(Said(), hint) << chosen;
    }
    Press("GUI.StatsPanel");
    Frames(2);
    EXPECT_FALSE(Tutorial()["shown"].get<bool>()) << "steps aside for a panel";
    Back();
    Frames(2);
    EXPECT_EQ(Said(), hint);
}

// A restart resumes the chapter at what is left: what stands on the map, and the notes read.
TEST_F(PlantChapterSim, ARestartMidChapterResumesWithWhatIsLeft) {
    Research(kHeatPlants);
    Build(kSmallGenerator, 2, 1);
    Build(kSolarPanel, 1, 1);
    Advance(1.5);
    ASSERT_EQ(Step(), kHeatOkStep);
    Ok({{"cmd", "restart"}});
    Advance(3);
    EXPECT_EQ(Step(), kHeatOkStep) << "the heat note was not read";
    PressOk();
    ASSERT_EQ(Step(), kOfficeStep);
    Ok({{"cmd", "restart"}});
    Advance(3);
    EXPECT_EQ(Step(), kOfficeStep) << "the heat note is not read twice";
}

// A game saved before the chapter existed (no key) gets only the lessons it has not had.
TEST_F(PlantChapterSim, AnOldSaveGetsOnlyWhatIsStillAhead) {
    const struct {
        const char* save;
        bool linked, renewal;
        int step;  // 0: waiting, with nothing shown, for what is ahead
    } kSaves[] = {
        {"plant beside a generator, renewal researched", true, true, kChapterOver},
        {"plant beside a generator", true, false, 0},
        {"heat plants researched, nothing built", false, true, kGeneratorStep},
    };
    for (const auto& save : kSaves) {
        session.reset();
        TutorialSim::SetUp();
        StartAsReturningPlayer();
        Research(kHeatPlants);
        if (save.renewal) Research(kTurbineManager);
        if (save.linked) {
            Build(kSmallGenerator, 2, 1);
            Build(kSolarPanel, 1, 1);
        }
        engine().services().prefs->DeleteKey("tutorial_chapter2");
        Ok({{"cmd", "restart"}});
        Advance(3);
        EXPECT_EQ(Step(), save.step) << save.save;
        EXPECT_EQ(Tutorial()["shown"].get<bool>(), save.step == kGeneratorStep) << save.save;
    }
}

}  // namespace

namespace {

float Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The letters of every shown text of a control, with what they say.
void InkOf(const engine::GameObject& g, std::vector<std::pair<std::string, engine::Rect>>& out) {
    if (!engine::UiSystem::IsShown(g)) return;
    const engine::Text* text = g.GetComponent<engine::Text>();
    const engine::UiRect* rect = g.GetComponent<engine::UiRect>();
    if (text && rect && rect->canvas() && !text->drawnText().empty()) {
        out.push_back({text->drawnText(), game::TextInk(*text, rect->ScreenRect(), rect->canvas()->scaleFactor())});
    }
    for (const engine::Transform* child : g.transform().children()) InkOf(child->gameObject(), out);
}

struct Shape {
    int width, height, top, bottom;
};

// The whole first chapter followed at one window shape; before each tap on the hand, its picture
// is checked against the words of what it points at and the SELL label.
class TutorialHandAtShape : public TutorialSim, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        TutorialSim::SetUp();
        const Shape s = GetParam();
        Ok({{"cmd", "screen"}, {"size", {s.width, s.height}}, {"top", s.top}, {"bottom", s.bottom}});
        Frames(2);
    }
    void CheckTheHandThenTap() {
        static const std::map<int, std::string> kTargets{
            {1, "GUI.BuildMode"},    {2, "BuildGUI.ChooseBuilding.0"},        {7, "GUI.SellPower"},
            {14, "GUI.UpgradePanel"}, {15, "UpgradeGUI.WindTurbineLifeTime"}, {17, "GUI.ResearchPanel"},
            {18, "ResearchGUI.UnlockTech.1"}};
        const int step = Step();
        const Json tutorial = Tutorial();
        const auto target = kTargets.find(step);
        if (target != kTargets.end() && tutorial["hand"].is_array()) {
            const engine::Rect body = game::TutorialManager::Instance->handScreenRect();
            engine::UiIds& ids = engine().services().ui->ids();
            std::vector<std::pair<std::string, engine::Rect>> ink;
            InkOf(*ids.Find(target->second), ink);
            if (target->second != "GUI.SellPower") InkOf(*ids.Find("GUI.SellPower"), ink);
            for (const auto& [words, rect] : ink) {
                EXPECT_EQ(Overlap(body, rect), 0) << "step " << step << ": the hand covers \"" << words << "\"";
            }
            const Json safe = Send(R"({"cmd":"screen"})")["safe"];
            EXPECT_GE(body.x, safe[0].get<float>() - 1) << "step " << step;
            EXPECT_GE(body.y, safe[1].get<float>() - 1) << "step " << step;
            EXPECT_LE(body.x + body.width, safe[0].get<float>() + safe[2].get<float>() + 1) << "step " << step;
            EXPECT_LE(body.y + body.height, safe[1].get<float>() + safe[3].get<float>() + 1) << "step " << step;
            ++checked;
        }
        TapTheHand();
    }
    int checked = 0;
};

TEST_P(TutorialHandAtShape, TheHandLeavesItsTargetsWordsAndTheSellLabelClear) {
    AcknowledgeIntroduction();
    for (int i = 0; i < 4; ++i) CheckTheHandThenTap();
    Advance(5.5);
    CheckTheHandThenTap();  // sell
    Advance(0.6);
    TapTheHand();  // renew, on the map
    Advance(5.2);
    Press("TutorialManager.OKButton");
    Frames(2);
    EarnUpTo(kUpgradeMoney, 2);
    const double lifeBefore = State()["catalogue"]["WindTurbine"]["lifeTime"].get<double>();
    Advance(1.1);
    CheckTheHandThenTap();
    CheckTheHandThenTap();
    EXPECT_GT(State()["catalogue"]["WindTurbine"]["lifeTime"].get<double>(), lifeBefore) << "bought by following the hand";
    Back();
    EarnUpTo(kResearchMoney, 3);
    Advance(1.1);
    CheckTheHandThenTap();
    CheckTheHandThenTap();
    Advance(1.5);
    EXPECT_EQ(Step(), 19) << "the first technology was bought by following the hand";
    EXPECT_EQ(checked, 7);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, TutorialHandAtShape,
                         ::testing::Values(Shape{412, 915, 48, 34}, Shape{360, 640, 0, 0}, Shape{800, 1280, 0, 0},
                                           Shape{915, 412, 0, 0}, Shape{1280, 720, 0, 0}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
