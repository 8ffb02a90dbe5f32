/*
 * Suggests what the player could buy next, a technology or a locked island, and shows it as two
 * lines: its name and how long until it can be paid for. Choose weighs one candidate of each kind
 * by waiting time. Update rewrites the line at intervals and shows or hides it, while Open chooses
 * afresh and leads to the purchase. A goal carries either a technology or an area, with -1 in the
 * other; both negative means there is nothing to suggest.
 */
#include "game/scene/NextGoal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/StatsManager.h"
#include "game/map/MapUnlockSystem.h"
#include "game/progression/ResearchGUI.h"
#include "game/ui/GUI.h"
#include "game/ui/Localized.h"

namespace game {
namespace {

// Takes the first technology in the panel's order that is not yet unlocked, not the cheapest. The
// funds are asked for per technology, so the wait is counted in whatever that one is paid with.
NextGoal::Goal NextTechnology() {
    const ResearchGUI* research = ResearchGUI::Instance.get();
    if (!research) return {};
    for (const int32_t t : ResearchGUI::kPanelOrder) {
        const size_t i = size_t(t);
        // An index outside either list is skipped, and so is a negative one, since the cast turns
        // it into a huge number.
        if (i >= research->unlockedTech.size() || i >= research->techPrices.size() || research->unlockedTech[i] == 1) {
            continue;
        }
        const ResearchGUI::Funds funds = ResearchGUI::FundsFor(t);
        return {t, -1, ui::SecondsToAfford(funds.have, research->techPrices[i], funds.gainPerSecond)};
    }
    return {};
}

// Compares prices rather than waits: all islands are paid from the same money and income. On equal
// prices the lower area wins, so 500, 300, 300 gives area 1. Areas from kSpecialArea on are not
// considered.
NextGoal::Goal CheapestIsland(const StatsManager& stats, const Voltmere::GUI& gui) {
    const MapUnlockSystem* map = MapUnlockSystem::Instance.get();
    NextGoal::Goal best;
    if (!map) return best;
    for (int32_t a = 0; a < MapUnlockSystem::kSpecialArea; ++a) {
        if (map->IsUnlocked(a)) continue;
        // The test for no candidate must come first, or -1 would be used as an index.
        if (best.area < 0 || map->unlockPrices[size_t(a)] < map->unlockPrices[size_t(best.area)]) {
            best = {-1, a, ui::SecondsToAfford(stats.money, map->unlockPrices[size_t(a)], gui.currentMoneyGain)};
        }
    }
    return best;
}

// The words of a research row: its name, and for a manager's row its caption, since the kind
// alone names what the player has already built.
std::string TechnologyName(engine::Engine& engine, int32_t technology) {
    const engine::GameObject* row =
        engine.services().ui->ids().Find("ResearchGUI.UnlockTech." + std::to_string(technology));
    const engine::Text* name = row ? row->GetComponentInChildren<engine::Text>() : nullptr;
    if (!name) return {};
    for (const engine::Transform* child : row->transform().children()) {
        const engine::GameObject& part = child->gameObject();
        // Only direct children are looked at, and the part is recognised by its object name, so
        // renaming it in the panel would drop the caption here.
        if (part.name() != "Manager") continue;
        if (const engine::Text* manager = part.GetComponent<engine::Text>()) return name->text + " " + manager->text;
    }
    return name->text;
}

}  // namespace

NextGoal::Goal NextGoal::Choose() {
    const StatsManager* stats = StatsManager::Instance.get();
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    if (!stats || !gui) return {};
    const Goal technology = NextTechnology(), island = CheapestIsland(*stats, *gui);
    // The island wins only when strictly sooner: 90 seconds against 120 picks the island, while a
    // tie keeps the technology. With no technology left, any island is taken.
    if (island.area >= 0 && (technology.technology < 0 || island.seconds < technology.seconds)) return island;
    return technology;
}

void NextGoal::Update() {
    // Placing and deleting need the whole map under the finger, an open panel has the player's
    // eyes, and a running bonus's timer stands in the same place.
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    // Visibility is settled on every update, before the timed refresh, so the line gives way to a
    // panel without waiting for the next refresh. An empty text also hides it.
    if (engine::GameObject* face = line.get()) {
        const engine::GameObject* timer = gui ? gui->moreProductionTimerLine.get() : nullptr;
        const bool shown = gui && !gui->SomePanelOpen() && !(timer && timer->activeSelf()) && text && !text->text.empty();
        if (face->activeSelf() != shown) face->SetActive(shown);
    }
    if (!refresh_.Due(engine::Time::realtimeSinceStartup())) return;
    engine::Text* t = text.get();
    if (!t) return;
    std::string words = Line(Choose());
    // Written only when the words differ, so an unchanged goal leaves the text untouched.
    if (t->text != words) t->text = std::move(words);
}

std::string NextGoal::Line(const Goal& goal) const {
    if (goal.technology < 0 && goal.area < 0) return {};
    engine::Engine& e = engine();
    const std::string what =
        goal.technology >= 0 ? TechnologyName(e, goal.technology) : LocalizedUpper(e, "STRING_NEXT_GOAL_ISLAND");
    // A wait of zero means the goal can be paid for now, so the ready caption replaces the time.
    const std::string when =
        goal.seconds == 0 ? LocalizedUpper(e, "STRING_NEXT_GOAL_READY") : ui::WaitText(e, goal.seconds);
    return what + "\n" + when;
}

void NextGoal::Open() {
    // Chosen again instead of remembered, because money may have changed since the line was last
    // written.
    const Goal goal = Choose();
    Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    if (goal.technology >= 0 && gui) {
        // The panel is opened first, and only if it is not open yet, before it is told which
        // technology to show.
        if (!gui->researchPanelOpen) gui->ResearchPanel();
        if (ResearchGUI* research = ResearchGUI::Instance.get()) research->ShowTechnology(goal.technology);
    } else if (goal.area >= 0) {
        if (MapUnlockSystem* map = MapUnlockSystem::Instance.get()) map->UnlockArea(goal.area);
    }
}

}  // namespace game
