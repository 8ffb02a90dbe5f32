// The build menu's pages: every card fits the panel without touching another or the footer,
// the arrows flip pages and grey out at the ends, and a press of a card on another page lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/ui/TextCase.h"
#include "map/ConstructionFixture.h"

namespace game::testing {
namespace {

constexpr int32_t kWindTurbine = 0;
constexpr int32_t kBigGenerator = 31;  // the last generator, on page five, never locked
constexpr int32_t kUnofferedCoalMine = 9, kUnofferedGasTank = 11;

class BuildMenuPages : public ConstructionFixture {
protected:
    BuildMenuPages() {
        Press("GUI.BuildMode");
        Frames(20);  // the panel slides in
    }
    engine::GameObject* Find(const std::string& id) { return engine.services().ui->ids().Find(id); }
    engine::Rect RectOf(const std::string& id) {
        engine::GameObject* g = Find(id);
        EXPECT_NE(g, nullptr) << id;
        return g ? g->GetComponent<engine::UiRect>()->ScreenRect() : engine::Rect{};
    }
    static std::string Card(int32_t n) { return "BuildGUI.ChooseBuilding." + std::to_string(n); }
    std::vector<int32_t> OfferedKinds() {
        std::vector<int32_t> kinds;
        for (int32_t n = 0; n < kBuildingTypeCount; ++n) {
            if (Find(Card(n))) kinds.push_back(n);
        }
        return kinds;
    }
    std::string PageText() { return menu->pageText ? menu->pageText->text : "<none>"; }
};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Show(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.width)) +
           " × " + std::to_string(int(r.height));
}

TEST_F(BuildMenuPages, EveryOfferedKindHasACardOnOneOfSixPages) {
    const std::vector<int32_t> kinds = OfferedKinds();
    EXPECT_EQ(kinds.size(), 32u);
    EXPECT_EQ(Find(Card(kUnofferedCoalMine)), nullptr);
    EXPECT_EQ(Find(Card(kUnofferedGasTank)), nullptr);
    EXPECT_EQ(menu->cardsPerPage, 6);
    EXPECT_EQ(menu->pages.size(), 6u);
    EXPECT_EQ(PageText(), "1 / 6");
}

// On its own page each card lies inside the panel, clear of the other cards and of the footer.
TEST_F(BuildMenuPages, CardsFitThePanelAndKeepClearOfEachOtherAndTheFooter) {
    const engine::Rect panel = gui->buildingsList_Panel->GetComponent<engine::UiRect>()->ScreenRect();
    const engine::Rect hint = RectOf("MediumGeneratorHelp.text");
    const engine::Rect arrows[] = {RectOf("BuildGUI.PreviousPage"), RectOf("BuildGUI.NextPage")};
    for (int32_t page = 0; page < int32_t(menu->pages.size()); ++page) {
        menu->ShowPage(page);
        std::vector<std::pair<int32_t, engine::Rect>> shown;
        for (const int32_t n : OfferedKinds()) {
            const engine::Rect r = RectOf(Card(n));
            if (Overlap(r, panel)) shown.emplace_back(n, r);
        }
        EXPECT_EQ(shown.size(), page < 5 ? 6u : 2u) << "page " << page;
        for (size_t i = 0; i < shown.size(); ++i) {
            const auto& [n, r] = shown[i];
            EXPECT_TRUE(Inside(r, panel)) << "card " << n << " " << Show(r) << " outside the panel " << Show(panel);
            EXPECT_FALSE(Overlap(r, hint)) << "card " << n << " " << Show(r) << " under the hint " << Show(hint);
            for (const engine::Rect& a : arrows) EXPECT_FALSE(Overlap(r, a)) << "card " << n << " under an arrow";
            for (size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(Overlap(r, shown[j].second)) << "cards " << n << " and " << shown[j].first;
            }
        }
    }
}

TEST_F(BuildMenuPages, ArrowsFlipPagesAndGreyOutAtTheEnds) {
    EXPECT_FALSE(menu->previousPageButton->interactable);
    EXPECT_TRUE(menu->nextPageButton->interactable);
    Press("BuildGUI.NextPage");
    EXPECT_EQ(PageText(), "2 / 6");
    EXPECT_TRUE(menu->previousPageButton->interactable);
    for (int i = 0; i < 4; ++i) Press("BuildGUI.NextPage");
    EXPECT_EQ(PageText(), "6 / 6");
    EXPECT_FALSE(menu->nextPageButton->interactable);
    const engine::Rect panel = gui->buildingsList_Panel->GetComponent<engine::UiRect>()->ScreenRect();
    EXPECT_TRUE(Inside(RectOf(Card(menu->menuKinds.back())), panel));
    EXPECT_FALSE(Overlap(RectOf(Card(kWindTurbine)), panel)) << "the first page waits out of sight";
    Press("BuildGUI.PreviousPage");
    EXPECT_EQ(PageText(), "5 / 6");
}

// What a script presses need not be on the page shown: the press lands and brings its page.
TEST_F(BuildMenuPages, APressOfACardOnAnotherPageChoosesItAndShowsItsPage) {
    stats->money = 1e30;
    ASSERT_EQ(PageText(), "1 / 6");
    ASSERT_TRUE(Press(Card(kBigGenerator)));
    EXPECT_EQ(menu->buildingNumber, kBigGenerator);
    EXPECT_TRUE(gui->buildMode);
    EXPECT_EQ(PageText(), "5 / 6");
}

// Each card names its kind in the language shown, upper-cased as the menu's other texts.
TEST_F(BuildMenuPages, EveryCardNamesItsKind) {
    for (const int32_t n : OfferedKinds()) {
        // A locked card's shade comes first, under the letters.
        const auto children = Find(Card(n))->transform().children();
        const auto name = std::find_if(children.begin(), children.end(), [](const engine::Transform* c) { return c->gameObject().name() == "Name"; });
        ASSERT_NE(name, children.end()) << "card " << n;
        EXPECT_EQ((*name)->gameObject().GetComponent<engine::Text>()->text, UpperCase(languages.store.GetText(Kind(n)->titleKey)))
            << "card " << n;
    }
}

// The menu opens where the player can buy: the page of the last open card the money pays for,
// else the first; a page of locked or unaffordable cards alone is never where it opens.
TEST_F(BuildMenuPages, TheMenuOpensOnThePageOfTheLastAffordableOpenCard) {
    struct Case {
        double money;
        const char* page;
    } cases[] = {
        {0, "1 / 6"},     // nothing affordable: the first page
        {1e30, "5 / 6"},  // the last page's two cards are locked; the big generator never is
        {5000, "1 / 6"},  // the small generator on the first page; the dearer cards between are locked
    };
    for (const Case& c : cases) {
        Press("BuildGUI.NextPage");  // somewhere else, to see where it opens
        Press("GUI.buildingsList_Panel.Close");
        Frames(20);
        stats->money = c.money;
        Press("GUI.BuildMode");
        EXPECT_EQ(PageText(), c.page) << "money " << c.money;
    }
}

}  // namespace
}  // namespace game::testing
