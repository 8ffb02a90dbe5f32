// The tutorial's steps: each waits for the player's action, checked once per frame, and repeats
// its showing every frame while it lasts. The tutorial never acts for the player. Leaving a
// panel or mode before its step is done goes back to the step that opens it, so the guide
// never disappears while something is still asked of the player.
#include "game/scene/TutorialManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/economy/StatsManager.h"
#include "game/map/Building.h"
#include "game/map/BuildingSystem.h"
#include "game/map/BuildingsScripts.h"
#include "game/production/WindTurbine.h"
#include "game/progression/ResearchGUI.h"
#include "game/ui/GUI.h"

namespace game {
namespace {

using Voltmere::GUI;

constexpr int32_t kWindTurbineType = 0;
constexpr size_t kFirstTechnology = 1;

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

bool FirstTechnologyUnlocked() {
    const ResearchGUI* research = ResearchGUI::Instance.get();
    return research && research->unlockedTech.size() > kFirstTechnology &&
           research->unlockedTech[kFirstTechnology] > 0;
}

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
}

// Steps 1 to 5; a turbine already standing needs none of them.
engine::Routine TutorialManager::BuildTurbine() {
    while (!TurbinePlaced()) {
        step_ = 1;
        while (!HudFlag(&GUI::buildPanelOpen) && !HudFlag(&GUI::buildMode) && !TurbinePlaced()) {
            if (!StepAside()) PointAt(buildButton, "TUTORIAL_1");
            co_await engine::NextFrame();
        }
        step_ = 2;
        while (HudFlag(&GUI::buildPanelOpen) && !HudFlag(&GUI::buildMode)) {
            PointAt(buildTurbineButton, nullptr);
            co_await engine::NextFrame();
        }
        if (!HudFlag(&GUI::buildMode)) continue;  // the list closed without a choice
        step_ = 3;
        HidePanel();  // the list slides away first
        co_await engine::Wait(0.5);
        step_ = 4;
        while (HudFlag(&GUI::buildMode) && !TurbinePlaced()) {
            if (FrameLaid()) {
                PointAt(acceptBuildButton, nullptr);
            } else {
                PointAtWorld(kFirstTilePoint, nullptr);
            }
            co_await engine::NextFrame();
        }
    }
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

}  // namespace game
