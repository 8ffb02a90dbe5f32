// The HUD's next-goal line through the sim, as a player reads and taps it: the next technology
// in the research panel's order, or an island when it comes sooner; "—" with nothing coming in.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ProgressionFixture.h"
#include "engine/core/Services.h"
#include "engine/ui/Text.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kLine = "GUI.nextGoalText";

class NextGoalSim : public simkit::ProgressionSim {
protected:
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    engine::GameObject* Row(int technology) {
        return engine().services().ui->ids().Find("ResearchGUI.UnlockTech." + std::to_string(technology));
    }
    // The research row's own name, as the panel shows it.
    std::string TechnologyName(int technology) { return Row(technology)->GetComponentInChildren<engine::Text>()->text; }
    // On screen: the rows of other pages wait below it.
    bool RowShown(int technology) {
        const engine::Rect r = Row(technology)->GetComponent<engine::UiRect>()->ScreenRect();
        return engine::UiSystem::IsShown(*Row(technology)) && r.y >= 0 && r.y + r.height <= float(engine().services().screen->height);
    }
    double TechnologyPrice(int technology) { return game::ResearchGUI::Instance->techPrices[size_t(technology)]; }
    void ResearchAll() {
        for (int t = 1; t < 42; ++t) Research(t);
        Frames(2);
    }
};

TEST_F(NextGoalSim, TheFirstTechnologyNotResearchedWithItsWait) {
    const int first = game::ResearchGUI::kPanelOrder[0];
    const std::string name = TechnologyName(first);
    ASSERT_FALSE(name.empty());
    Advance(1.5);
    EXPECT_EQ(Text(kLine), name + "\n\u2014") << "a new game has no income yet";
    Set("money", TechnologyPrice(first));
    Advance(1.5);
    EXPECT_EQ(Text(kLine), name + "\nREADY");
    Research(first);
    Advance(1.5);
    const int second = game::ResearchGUI::kPanelOrder[1];
    EXPECT_EQ(Text(kLine).rfind(TechnologyName(second), 0), 0u) << Text(kLine);
}

// A manager's goal says it is the manager: the kind's name alone points at what is already built.
TEST_F(NextGoalSim, AManagersGoalNamesTheManager) {
    Research(1);
    const int manager = game::ResearchGUI::kPanelOrder[1];
    std::string caption;
    for (const engine::Transform* child : Row(manager)->transform().children()) {
        if (child->gameObject().name() == "Manager") caption = child->gameObject().GetComponent<engine::Text>()->text;
    }
    ASSERT_FALSE(caption.empty()) << "technology " << manager << " is a manager's row";
    Advance(1.5);
    EXPECT_EQ(Text(kLine).rfind(TechnologyName(manager) + " " + caption + "\n", 0), 0u) << Text(kLine);
}

// A tap opens the research panel on the page that holds the goal's row, whatever page was last shown.
TEST_F(NextGoalSim, ATapOpensTheResearchPanelOnTheGoalsPage) {
    Ok({{"cmd", "press"}, {"id", "GUI.ResearchPanel"}});
    Frames(30);
    Ok({{"cmd", "press"}, {"id", "ResearchGUI.NextPage"}});
    Frames(2);
    const int first = game::ResearchGUI::kPanelOrder[0];
    EXPECT_FALSE(RowShown(first)) << "paged away from it";
    Ok({{"cmd", "key"}, {"key", "back"}});
    Frames(30);
    ASSERT_FALSE(State()["researchPanelOpen"].get<bool>());
    Advance(1.5);
    Ok({{"cmd", "press"}, {"id", "GUI.NextGoal"}});
    Frames(30);
    EXPECT_TRUE(State()["researchPanelOpen"].get<bool>());
    EXPECT_TRUE(RowShown(first));
}

// With every technology researched the goal is the cheapest island, and a tap offers it.
TEST_F(NextGoalSim, WithNothingLeftToResearchTheGoalIsTheCheapestIsland) {
    ResearchAll();
    Set("money", 2e6);
    Advance(1.5);
    EXPECT_EQ(Text(kLine), "NEW ISLAND\nREADY");
    Ok({{"cmd", "press"}, {"id", "GUI.NextGoal"}});
    Frames(30);
    EXPECT_EQ(Text("MapUnlockSystem.unlockPriceText2"), "1.00M") << "the first island's price, offered";
}

}  // namespace
