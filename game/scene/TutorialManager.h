// The first-launch tutorial: a guide with a speech panel and a blinking hand walk a new player
// through the basic loop (build a wind turbine, sell its power, renew it, buy its lifetime
// upgrade, research the first technology), waiting each time for the player to act. A second
// chapter, once heat plants are researched, shows the plant, generator and office chain, and
// notes when worn-out turbines start renewing themselves.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Statics.h"
#include "engine/localization/LanguageListener.h"
#include "game/ui/HandPlacement.h"

namespace engine {
class GameObject;
class Text;
class UiRect;
}  // namespace engine

namespace game {

class WindTurbine;
namespace Voltmere {
class GUI;
}

class TutorialManager : public engine::Component {
public:
    // Where the hand points while a building frame is still to be laid: tile (0, 1) of the
    // starting ground, left of the camera's start.
    static constexpr engine::Vec3 kFirstTilePoint{-16, 16, 0};
    // Money the later steps wait for: the lifetime upgrade, then the first technology.
    static constexpr double kUpgradeMoney = 40, kResearchMoney = 150;

    static inline engine::Ref<TutorialManager> Instance;
    // From the start of the tutorial until its last step is acknowledged.
    static inline engine::Static<bool> tutorialActive{false};

    // Scene objects, wired by the scene.
    engine::Ref<engine::GameObject> tutorialPanel, okButton, hand;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> personImage, textPanel;
    // What the hand points at.
    engine::Ref<engine::GameObject> buildButton, buildTurbineButton, acceptBuildButton, sellEnergyButton,
        upgradesButton, researchButton, upgradeTurbineLifetimeButton, unlockResearchCenterButton;
    engine::Ref<engine::GameObject> buildSolarPanelButton, buildGeneratorButton, buildOfficeButton;
    bool okButtonClicked = false;

    void Awake() override;
    // First frame: the panel hides; a game that has never been saved starts the tutorial.
    void Start() override;
    void OnDestroy() override;

    // Character and speech panel exactly when !onlyHand, the OK button exactly when
    // showOkButton, the hand at a screen point exactly when showHand, the text of `key`
    // (not upper-cased; null for none); then the panel shows.
    void ShowPanel(bool showHand, engine::Vec3 handPosition, const char* key, bool showOkButton, bool onlyHand);
    void HidePanel();
    // The OK button.
    void OKButton();

    // For the sim: the chapter and the step the routines are at (first chapter: 0 the
    // introduction, 21 over; second chapter: 0 waiting, 17 over) and the screen point of the
    // hand's fingertip (meaningful while the hand is shown).
    int32_t chapter() const { return chapter_; }
    int32_t step() const { return step_; }
    engine::Vec2 handScreenPoint() const { return handScreen_; }
    // The hand picture's screen rectangle, turned as drawn.
    engine::Rect handScreenRect() const;

private:
    engine::Routine Run();
    // What laying one building takes: the build button, its card, its tile, the confirmation.
    struct BuildLesson {
        int32_t firstStep;
        const char* key;
        int32_t buildingType;
        engine::Ref<engine::GameObject> TutorialManager::*card;
        bool (*built)();
        // Where the hand shows a tile to build on; false for no hint.
        bool (*tileHint)(engine::Vec3& world);
    };
    // Until `built`; nothing when it holds already.
    engine::Routine Build(const BuildLesson& lesson);
    engine::Routine BuildTurbine();
    engine::Routine WearOutSellAndRenew();
    // With enough money, open a side panel and buy one thing in it (TutorialSteps.cpp).
    struct PanelLesson {
        int32_t firstStep;
        double money;
        bool Voltmere::GUI::*panelOpen;
        engine::Ref<engine::GameObject> TutorialManager::*panelButton;
        const char* key;
        engine::Ref<engine::GameObject> TutorialManager::*target;
        bool (*done)();
        double pauseAfter;
    };
    static const PanelLesson kPanelLessons[2];
    engine::Routine Lesson(const PanelLesson& lesson);
    // Shows `key` with the OK button until it is pressed, stepping aside while a panel is open.
    engine::Routine UntilOk(const char* key);

    // The second chapter (TutorialPlantSteps.cpp). Its progress is kept in the preference store
    // as the lessons done (bits of `Chapter2Done`).
    enum Chapter2Done : int32_t { kRenewalNoted = 1, kHeatBarSeen = 2, kChainShown = 4, kChapter2Complete = 7 };
    engine::Routine Chapter2();
    engine::Routine PlantChain();
    // Adds to the lessons done and keeps them all in the store.
    void MarkChapter2(int32_t done);

    // Hides the panel while a panel or mode of the HUD is open; true then.
    bool StepAside();
    // The hand on a control (hidden while the control is), or on a point of the map.
    void PointAt(const engine::Ref<engine::GameObject>& target, const char* key);
    void PointAtWorld(engine::Vec3 world, const char* key);
    void Say(const char* key, bool withOk);
    void SetTextOf(const char* key);
    // The fingertip to a screen point, the hand turned by handTurn_.
    void MoveHand(engine::Vec2 screen);
    engine::UiRect* HandRect() const;
    HandPose PoseAt(const engine::GameObject& target, const engine::Rect& targetRect) const;
    // The remembered turbine, or the first one on the map when it has gone.
    WindTurbine* Turbine();
    void MoveCameraTo(engine::Vec3 world);

    engine::Ref<WindTurbine> turbine_;
    int32_t chapter_ = 1;
    int32_t chapter2Done_ = 0;
    int32_t step_ = 0;
    engine::Vec2 handScreen_{};
    float handTurn_ = 0;  // degrees: 0 hangs the hand above its fingertip
    const char* shownKey_ = nullptr;  // the text is looked up only when the key or the language changes
    bool textStale_ = true;
    engine::LanguageListener languageListener_;
};

}  // namespace game
