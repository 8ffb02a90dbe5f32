// The tutorial's steps: each waits for the player's action, checked once per frame, and repeats
// its showing every frame while it lasts. The tutorial never acts for the player. Leaving a
// panel or mode before its step is done goes back to the step that opens it, so the guide
// never disappears while something is still asked of the player.
#include "game/scene/TutorialManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/economy/StatsManager.h"
#include "game/map/BuildGUI.h"
#include "game/map/Building.h"
#include "game/map/BuildingSystem.h"
#include "game/map/BuildingsPos.h"
#include "game/map/BuildingsScripts.h"
#include "game/persistence/PrefKeys.h"
#include "game/production/Generator1.h"
#include "game/production/WindTurbine.h"
#include "game/progression/ResearchGUI.h"
#include "game/economy/BuildingKinds.h"
#include "game/ui/GUI.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {
namespace {

using Voltmere::GUI;

constexpr int32_t kWindTurbineType = 0, kOffice1Type = 1, kSolarPanelType = 21, kSmallGeneratorType = 13;
constexpr size_t kFirstTechnology = 1;
// Worn-out turbines renew themselves; offices; the first heat plant (the solar panel).
constexpr size_t kTurbineManager = 3, kOfficeTechnology = 2, kFirstHeatPlant = 5;

bool HudFlag(bool GUI::*flag) {
    const GUI* gui = GUI::Instance.get();
    return gui && gui->*flag;
}

bool AnyPanelOpen() {
    const GUI* gui = GUI::Instance.get();
    return gui && gui->SomePanelOpen();
}

double Money() {
    const StatsManager* stats = StatsManager::Instance.get();
    return stats ? stats->money : 0;
}

bool TurbinePlaced() {
    const BuildingsScripts* list = BuildingsScripts::Current();
    if (!list) return false;
    for (const auto& building : list->items()) {
        if (building && building->buildingType == kWindTurbineType) return true;
    }
    return false;
}

bool FrameLaid() {
    const BuildingSystem* system = BuildingSystem::Instance.get();
    return system && system->framesDict.size() > 0;
}

bool TurbineLifetimeBought() {
    const StatsManager* stats = StatsManager::Instance.get();
    return stats && stats->windTurbine.LifeTimelvl > 0;
}

bool Researched(size_t technology) {
    const ResearchGUI* research = ResearchGUI::Instance.get();
    return research && research->unlockedTech.size() > technology && research->unlockedTech[technology] > 0;
}

bool FirstTechnologyUnlocked() { return Researched(kFirstTechnology); }

bool OfFamily(const Building* building, KindFamily family) {
    const BuildingKind* kind = building ? Kind(building->buildingType) : nullptr;
    return kind && kind->family == family;
}

// The placed buildings of a family, in the order they were added.
template <typename Visit>
void EachOf(KindFamily family, Visit visit) {
    const BuildingsScripts* list = BuildingsScripts::Current();
    if (!list) return;
    for (const auto& building : list->items()) {
        if (OfFamily(building.get(), family)) visit(*building);
    }
}

bool Placed(KindFamily family) {
    bool found = false;
    EachOf(family, [&](const Building&) { found = true; });
    return found;
}

bool GeneratorPlaced() { return Placed(KindFamily::Generator); }
bool OfficePlaced() { return Placed(KindFamily::Office); }

std::array<Tile, 4> Beside(const Building& building) {
    return {{{building.x + 1, building.y}, {building.x - 1, building.y}, {building.x, building.y + 1},
             {building.x, building.y - 1}}};
}

// The first generator standing beside a heat plant: the two are linked.
Generator1* LinkedGenerator() {
    const BuildingsPos* table = BuildingsPos::Current();
    Generator1* found = nullptr;
    if (!table) return nullptr;
    EachOf(KindFamily::HeatPlant, [&](const Building& plant) {
        for (const Tile t : Beside(plant)) {
            Building* next = table->Get(t);
            if (!found && OfFamily(next, KindFamily::Generator)) found = dynamic_cast<Generator1*>(next);
        }
    });
    return found;
}

bool PlantBesideGenerator() { return LinkedGenerator() != nullptr; }

bool HeatArrived() {
    const Generator1* generator = LinkedGenerator();
    return generator && generator->actualHeatProducers && !generator->actualHeatProducers->empty();
}

// A tile free for building beside a building of the family, to show where its partner goes.
bool FreeTileBeside(KindFamily family, engine::Vec3& world) {
    const BuildingSystem* system = BuildingSystem::Instance.get();
    bool found = false;
    if (!system) return false;
    EachOf(family, [&](const Building& building) {
        for (const Tile t : Beside(building)) {
            if (found || !system->FreeForPlacement(t)) continue;
            world = Grid::Centre(t);
            found = true;
        }
    });
    return found;
}

bool BesideAGenerator(engine::Vec3& world) { return FreeTileBeside(KindFamily::Generator, world); }
bool AnyTile(engine::Vec3&) { return false; }

// The kind's card while the menu shows its page, else the arrow toward that page: a menu opened
// on a later page (it opens on the dearest card paid for) hides the card below the screen.
engine::Ref<engine::GameObject> CardOrArrow(int32_t buildingType, const engine::Ref<engine::GameObject>& card) {
    const BuildGUI* menu = BuildGUI::Instance.get();
    if (!menu || menu->cardsPerPage <= 0) return card;
    const auto at = std::find(menu->menuKinds.begin(), menu->menuKinds.end(), buildingType);
    if (at == menu->menuKinds.end()) return card;
    const int32_t cardPage = int32_t(at - menu->menuKinds.begin()) / menu->cardsPerPage;
    if (cardPage == menu->page) return card;
    const engine::Button* arrow = (cardPage < menu->page ? menu->previousPageButton : menu->nextPageButton).get();
    return arrow ? engine::Ref<engine::GameObject>(&arrow->gameObject()) : card;
}

bool GameLoaded() { return StatsManager::STATS_LOADED && BuildingSystem::BUILDINGS_SYSTEM_LOADED; }

}  // namespace

engine::Routine TutorialManager::Run() {
    engine::Log::Info("Starting tutorial");
    tutorialActive = true;
    step_ = 0;
    co_await engine::Wait(1);
    co_await engine::WaitWhile(AnyPanelOpen);
    okButtonClicked = false;
    co_await UntilOk("TUTORIAL_0");
    // A turbine that goes before it has been renewed sends the player back to building one.
    do {
        co_await BuildTurbine();
        co_await WearOutSellAndRenew();
    } while (!turbine_);
    step_ = 10;
    HidePanel();
    co_await engine::Wait(5);
    step_ = 11;
    co_await engine::WaitWhile(AnyPanelOpen);
    okButtonClicked = false;
    step_ = 12;
    co_await UntilOk("TUTORIAL_5");
    for (const PanelLesson& lesson : kPanelLessons) co_await Lesson(lesson);
    step_ = 19;
    co_await engine::WaitWhile(AnyPanelOpen);
    okButtonClicked = false;
    step_ = 20;
    co_await UntilOk("TUTORIAL_8");
    step_ = 21;
    HidePanel();
    tutorialActive = false;
    co_await Chapter2();
}

// Laid one building of the lesson's kind: the build button with the lesson's text, then the kind's
// card, then the tile, then the confirmation. Leaving the list or build mode starts again.
engine::Routine TutorialManager::Build(const BuildLesson& lesson) {
    while (!lesson.built()) {
        step_ = lesson.firstStep;
        while (!HudFlag(&GUI::buildPanelOpen) && !HudFlag(&GUI::buildMode) && !lesson.built()) {
            if (!StepAside()) PointAt(buildButton, lesson.key);
            co_await engine::NextFrame();
        }
        if (lesson.built()) break;
        step_ = lesson.firstStep + 1;
        while (HudFlag(&GUI::buildPanelOpen) && !HudFlag(&GUI::buildMode)) {
            PointAt(CardOrArrow(lesson.buildingType, this->*lesson.card), nullptr);
            co_await engine::NextFrame();
        }
        if (!HudFlag(&GUI::buildMode)) continue;  // the list closed without a choice
        step_ = lesson.firstStep + 2;
        HidePanel();  // the list slides away first
        co_await engine::Wait(0.5);
        step_ = lesson.firstStep + 3;
        while (HudFlag(&GUI::buildMode) && !lesson.built()) {
            engine::Vec3 tile{};
            if (FrameLaid()) {
                PointAt(acceptBuildButton, nullptr);
            } else if (lesson.tileHint(tile)) {
                PointAtWorld(tile, nullptr);
            } else {
                HidePanel();
            }
            co_await engine::NextFrame();
        }
    }
    HidePanel();
}

// Steps 1 to 5; a turbine already standing needs none of them.
engine::Routine TutorialManager::BuildTurbine() {
    static constexpr BuildLesson kTurbine{1, "TUTORIAL_1", kWindTurbineType, &TutorialManager::buildTurbineButton, TurbinePlaced,
                                          [](engine::Vec3& world) {
                                              world = kFirstTilePoint;
                                              return true;
                                          }};
    co_await Build(kTurbine);
    step_ = 5;
    HidePanel();
    co_await engine::WaitUntil([this] { return Turbine() != nullptr; });
}

// Steps 6 to 9; ends with no turbine remembered when the player removed every turbine.
engine::Routine TutorialManager::WearOutSellAndRenew() {
    step_ = 6;
    while (Turbine() && turbine_->lifetime > 0) {
        Say("TUTORIAL_2", false);
        co_await engine::NextFrame();
    }
    if (!Turbine()) co_return;
    step_ = 7;
    while (Money() <= StatsManager::kStartingMoney) {  // a new game's purse
        if (!StepAside()) PointAt(sellEnergyButton, "TUTORIAL_3");
        co_await engine::NextFrame();
    }
    step_ = 8;
    HidePanel();
    if (WindTurbine* turbine = Turbine()) MoveCameraTo(turbine->transform().position());
    co_await engine::Wait(0.5);
    step_ = 9;
    while (Turbine() && turbine_->lifetime <= 0) {
        if (!StepAside()) PointAtWorld(turbine_->transform().position(), "TUTORIAL_4");
        co_await engine::NextFrame();
    }
    HidePanel();
}

// Steps 13 to 15, then 16 to 18.
const TutorialManager::PanelLesson TutorialManager::kPanelLessons[] = {
    {13, kUpgradeMoney, &GUI::upgradePanelOpen, &TutorialManager::upgradesButton, "TUTORIAL_6",
     &TutorialManager::upgradeTurbineLifetimeButton, TurbineLifetimeBought, 15},
    {16, kResearchMoney, &GUI::researchPanelOpen, &TutorialManager::researchButton, "TUTORIAL_7",
     &TutorialManager::unlockResearchCenterButton, FirstTechnologyUnlocked, 1},
};

engine::Routine TutorialManager::Lesson(const PanelLesson& lesson) {
    step_ = lesson.firstStep;
    while (Money() < lesson.money) co_await engine::Wait(1);
    co_await engine::WaitWhile(AnyPanelOpen);
    // Closing the panel before buying starts again at its button; a player who has it already
    // still opens the panel once.
    do {
        step_ = lesson.firstStep + 1;
        while (!HudFlag(lesson.panelOpen)) {
            if (!StepAside()) PointAt(this->*lesson.panelButton, lesson.key);
            co_await engine::NextFrame();
        }
        HidePanel();
        co_await engine::NextFrame();
        step_ = lesson.firstStep + 2;
        while (!lesson.done() && HudFlag(lesson.panelOpen)) {
            PointAt(this->*lesson.target, nullptr);
            co_await engine::NextFrame();
        }
    } while (!lesson.done());
    HidePanel();
    co_await engine::Wait(lesson.pauseAfter);
}

engine::Routine TutorialManager::UntilOk(const char* key) {
    while (!okButtonClicked) {
        if (!StepAside()) Say(key, true);
        co_await engine::NextFrame();
    }
    HidePanel();
}

// The second chapter starts for a game saved before it existed with what that game has done
// already, so a player past a lesson is never given it.
engine::Routine TutorialManager::Chapter2() {
    co_await engine::WaitUntil(GameLoaded);
    co_await engine::Wait(1);
    engine::PreferenceStore* prefs = engine().services().prefs;
    if (!prefs) co_return;
    if (prefs->HasKey(persistence::keys::kTutorialChapter2)) {
        chapter2Done_ = prefs->GetInt(persistence::keys::kTutorialChapter2);
    } else {
        chapter2Done_ = (Researched(kTurbineManager) ? kRenewalNoted : 0) |
                        (PlantBesideGenerator() ? kHeatBarSeen | kChainShown : 0);
    }
    chapter_ = 2;
    const auto renewalDue = [this] { return !(chapter2Done_ & kRenewalNoted) && Researched(kTurbineManager); };
    const auto chainDue = [this] { return !(chapter2Done_ & kChainShown) && Researched(kFirstHeatPlant); };
    while ((chapter2Done_ & kChapter2Complete) != kChapter2Complete) {
        step_ = 0;
        HidePanel();
        co_await engine::WaitUntil([&] { return renewalDue() || chainDue(); });
        co_await engine::WaitWhile(AnyPanelOpen);
        okButtonClicked = false;
        MarkChapter2(0);  // from now on the store, not the map, tells a restart what is done
        if (renewalDue()) {
            step_ = 1;
            co_await UntilOk("TUTORIAL_14");
            MarkChapter2(kRenewalNoted);
        } else {
            co_await PlantChain();
        }
    }
    step_ = 17;
    HidePanel();
}

// Steps 2 to 16: a generator, a heat plant beside it, the heat arriving, an office. The
// generator comes first: a heat plant with none beside it blows up on its first frame. Ends
// early, with the chain still to show, when either goes before the heat arrives.
engine::Routine TutorialManager::PlantChain() {
    static constexpr BuildLesson kGenerator{2, "TUTORIAL_9", kSmallGeneratorType, &TutorialManager::buildGeneratorButton,
                                            GeneratorPlaced, AnyTile};
    static constexpr BuildLesson kPlant{6, "TUTORIAL_10", kSolarPanelType, &TutorialManager::buildSolarPanelButton,
                                        PlantBesideGenerator, BesideAGenerator};
    static constexpr BuildLesson kOffice{12, "TUTORIAL_12", kOffice1Type, &TutorialManager::buildOfficeButton, OfficePlaced,
                                         AnyTile};
    co_await Build(kGenerator);
    co_await Build(kPlant);
    if (!(chapter2Done_ & kHeatBarSeen)) {
        step_ = 10;
        if (const Generator1* generator = LinkedGenerator()) MoveCameraTo(generator->transform().position());
        while (!HeatArrived()) {
            const Generator1* generator = LinkedGenerator();
            if (!generator) co_return;
            if (!StepAside()) PointAtWorld(generator->transform().position(), "TUTORIAL_11");
            co_await engine::NextFrame();
        }
        step_ = 11;
        okButtonClicked = false;
        co_await UntilOk("TUTORIAL_11");
        MarkChapter2(kHeatBarSeen);
    }
    if (Researched(kOfficeTechnology)) co_await Build(kOffice);
    co_await engine::WaitWhile(AnyPanelOpen);
    step_ = 16;
    okButtonClicked = false;
    co_await UntilOk("TUTORIAL_13");
    MarkChapter2(kChainShown);
}

void TutorialManager::MarkChapter2(int32_t done) {
    chapter2Done_ |= done;
    if (engine::PreferenceStore* prefs = engine().services().prefs) {
        prefs->SetInt(persistence::keys::kTutorialChapter2, chapter2Done_);
    }
}

}  // namespace game
