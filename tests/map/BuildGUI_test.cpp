// The build menu: choosing a kind within 0.1 of its price, the one-second gate, the figure
// texts, language changes, and buttons locked by their technology.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "game/map/ButtonBlockingScript.h"
#include "game/economy/UnlockedTech.h"
#include "map/ConstructionFixture.h"

namespace game::testing {
namespace {

// Checks the build menu from a player's side: the tests set the money, prices or research flags,
// choose a kind by calling the menu or pressing its button, and read back the mode, the chosen
// number, the sounds and the texts. A choice has to pass two conditions, enough money and no other
// choice in the last second, before the gui leaves the panel for build mode. Button locks are
// driven separately, through the flag table handed to UnlockedTech.
constexpr int32_t kWindTurbine = 0;
constexpr int32_t kOffice1 = 1;
constexpr int32_t kSmallGenerator = 13;
constexpr int32_t kSolarPanel = 21;

using BuildMenu = ConstructionFixture;

// The money held at the moment of choosing, and whether the choice goes through; the test derives
// all its expectations from that one flag.
struct ChoiceCase {
    double money;
    bool chosen;
};

class BuildMenuChoice : public BuildMenu, public ::testing::WithParamInterface<ChoiceCase> {};

// A kind priced 100 may be chosen from 99.9 up: the tolerance is a single-precision 0.1.
TEST_P(BuildMenuChoice, AKindCanBeChosenWithinATenthOfItsPrice) {
    const ChoiceCase c = GetParam();
    // Overwrites the catalogue price so that the cases can be read against a round 100.
    menu->buildingsPrices[kOffice1] = 100;
    stats->money = c.money;
    gui->BuildMode();
    // Drops the sounds so far, so that the count below covers the choice alone.
    Sounds();
    menu->ChooseBuilding(kOffice1);
    EXPECT_EQ(gui->buildMode, c.chosen) << "money " << c.money;
    // BuildMode() opened the panel; a refusal leaves it open for another try.
    EXPECT_EQ(gui->buildPanelOpen, !c.chosen);
    // Nothing was chosen before, so a refusal leaves the number at 0, which is also the wind
    // turbine's.
    EXPECT_EQ(menu->buildingNumber, c.chosen ? kOffice1 : kWindTurbine);
    EXPECT_EQ(Count(Sounds(), Sound::Instance->wrongClip), c.chosen ? 0 : 1);
    EXPECT_EQ(gui->buildPanelAnim->TriggerCount("Hide"), c.chosen ? 1 : 0);
}

// The shortfalls are 0.05, 0.1, 0.15 and 0; just the 0.15 lies beyond the tolerance.
INSTANTIATE_TEST_SUITE_P(Tolerance, BuildMenuChoice,
                         ::testing::Values(ChoiceCase{99.95, true}, ChoiceCase{99.9, true}, ChoiceCase{99.85, false},
                                           ChoiceCase{100, true}));

TEST_F(BuildMenu, ASecondChoiceWithinOneSecondIsRefused) {
    // Enough for both kinds, so the refusal below can come from the one-second gate alone.
    stats->money = 1e6;
    menu->ChooseBuilding(kSmallGenerator);
    Sounds();
    menu->ChooseBuilding(kOffice1);
    EXPECT_EQ(menu->buildingNumber, kSmallGenerator);
    EXPECT_EQ(Count(Sounds(), Sound::Instance->wrongClip), 1);
    Seconds(1);
    EXPECT_FALSE(menu->cantChooseBuilidng);
    menu->ChooseBuilding(kOffice1);
    EXPECT_EQ(menu->buildingNumber, kOffice1);
}

TEST_F(BuildMenu, ChoosingThroughTheButtonEntersBuildMode) {
    stats->money = 5;
    Press("GUI.BuildMode");
    Frames(20);  // the panel slides in
    Press("BuildGUI.ChooseBuilding.0");
    EXPECT_TRUE(gui->buildMode);
    EXPECT_FALSE(gui->buildPanelOpen);
    EXPECT_EQ(menu->buildingNumber, kWindTurbine);
}

std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }

TEST_F(BuildMenu, FigureTextsShowTheCataloguesFiguresAndFollowUpgrades) {
    EXPECT_EQ(TextOf(menu->figureTexts[kWindTurbine]), "LIFE: 5");
    EXPECT_EQ(TextOf(menu->descTexts[kWindTurbine]), "POWER 0.50/S");
    EXPECT_EQ(TextOf(menu->descTexts[kSolarPanel]), "HEAT 10.00/S");
    EXPECT_EQ(TextOf(menu->figureTexts[kSolarPanel]), "LIFE: 30");
    // For a generator this line gives the heat limit, where the turbine and the solar panel show a
    // lifetime.
    EXPECT_EQ(TextOf(menu->figureTexts[kSmallGenerator]), "MAX HEAT 100.00");
    EXPECT_EQ(TextOf(menu->descTexts[kSmallGenerator]), "CONVERTS 10.00/S");
    EXPECT_EQ(TextOf(menu->descTexts[kOffice1]), "SELLS 10.00/S");
    EXPECT_EQ(TextOf(menu->descTexts[8]), "STORAGE +100.00");
    EXPECT_EQ(TextOf(menu->descTexts[6]), "RESEARCH 1.00/S");
    EXPECT_EQ(TextOf(menu->priceTexts[kSmallGenerator]), "1.00k");
    stats->solarPanel.lifeTime = 60;  // a lifetime upgrade
    // The test writes the stat directly, so it has to ask for the refresh itself.
    menu->UpdateAllTexts();
    EXPECT_EQ(TextOf(menu->figureTexts[kSolarPanel]), "LIFE: 60");
}

TEST_F(BuildMenu, ALanguageChangeRewritesTheFigureTexts) {
    // No UpdateAllTexts() follows: the menu has to rewrite its texts in response to the change.
    languages.store.ChangeLanguage("de");
    EXPECT_EQ(TextOf(menu->figureTexts[kWindTurbine]), "LAUFZEIT: 5");
    EXPECT_EQ(TextOf(menu->descTexts[kWindTurbine]), "STROM 0.50/S");
    EXPECT_EQ(TextOf(menu->figureTexts[kSmallGenerator]), "HITZE MAX 100.00");
}

// Locks follow the research flags both ways; the wind turbine and the generators have none.
TEST_F(BuildMenu, ButtonsFollowTheirTechnology) {
    // The table is published by address, so later writes to this vector reach the buttons without
    // publishing again, one frame later.
    std::vector<int32_t> unlockedTech(42, 0);
    unlockedTech[0] = 1;
    UnlockedTech::Publish(&unlockedTech);
    Frames(1);
    auto button = [&](int32_t n) {
        return engine.services().ui->ids().Find("BuildGUI.ChooseBuilding." + std::to_string(n))->GetComponent<engine::Button>();
    };
    auto lock = [&](int32_t n) { return button(n)->gameObject().GetComponent<ButtonBlockingScript>(); };
    EXPECT_TRUE(button(kWindTurbine)->interactable);
    EXPECT_TRUE(button(kSmallGenerator)->interactable);
    EXPECT_FALSE(button(kSolarPanel)->interactable);
    EXPECT_TRUE(lock(kSolarPanel)->buttonChild->activeSelf()) << "the lock overlay shows";
    const engine::GameObject* hint = engine.services().ui->ids().Find("MediumGeneratorHelp.text");
    EXPECT_TRUE(hint->GetComponent<engine::Text>()->enabled());

    unlockedTech[5] = 1;  // solar cells
    Frames(1);
    EXPECT_TRUE(button(kSolarPanel)->interactable);
    EXPECT_FALSE(lock(kSolarPanel)->locked);
    EXPECT_FALSE(lock(kSolarPanel)->buttonChild->activeSelf());
    EXPECT_FALSE(hint->GetComponent<engine::Text>()->enabled());
    EXPECT_FALSE(button(kOffice1)->interactable) << "office 1 waits for technology 2";

    // Taking the flag back must lock the button again, so the unlocked state may not be latched.
    unlockedTech[5] = 0;
    Frames(1);
    EXPECT_FALSE(button(kSolarPanel)->interactable);
    // Withdraws the pointer before the local vector goes out of scope.
    UnlockedTech::Publish(nullptr);
}

}  // namespace
}  // namespace game::testing
