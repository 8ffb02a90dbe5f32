// The tutorial laid out on the portrait reference. The guide stands above the button bar, on a
// canvas under every other one: any window or panel the player opens covers it, and only its
// OK button ever takes a touch. The hand has a canvas above everything, takes no touch, and
// points through to the control beneath it.
#include "game/scene/TutorialScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/GUI.h"
#include "game/ui/HandBlink.h"
#include "game/scene/TutorialManager.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;

constexpr int kGuideCanvasOrder = -3;  // under the map's buttons, the HUD and every panel
constexpr int kHandCanvasOrder = 10;   // over everything but the message line
// Above the zoom buttons and the bar toggle, which end 462 units up over the two-row bar.
constexpr float kGuideBottom = 490;
// The guide stands in front of the panel's left edge.
constexpr float kPersonLeft = 10;
constexpr engine::Vec2 kPersonSize{300, 300};
constexpr float kPanelLeft = 250, kPanelWidth = 810, kPanelHeight = 300;
constexpr engine::Vec2 kOkSize{220, 100};
constexpr float kHandSize = 150;
// The fingertip, in the hand picture: bottom middle.
constexpr engine::Vec2 kFingertip{0.5f, 0.04f};

const LabelStyle kSpeech{40, TextAlign::MiddleLeft, ui::style::kInk, true};
const LabelStyle kOkLabel{52, TextAlign::MiddleCenter, ui::style::kInk, true};

engine::Image& Still(engine::Image& image) {
    image.raycastTarget = false;
    return image;
}

void BuildGuide(ui::UiLayout& ui, engine::GameObject& root, TutorialManager& manager) {
    // In the HUD's centred column, so a wide window keeps the guide beside the HUD's controls.
    engine::GameObject& canvas = ui.Column(
        ui.Canvas("TutorialGuideCanvas", kGuideCanvasOrder, 1, &root).gameObject());
    engine::Image& panel = Still(ui.Picture(canvas, "TutorialManager.textPanel",
                                            Place::At({0, 0}, {kPanelLeft, kGuideBottom}, {kPanelWidth, kPanelHeight}),
                                            "panel_light"));
    panel.preserveAspect = false;
    engine::GameObject& face = panel.gameObject();
    // Right of the guide, above the OK button, which hangs over the panel's lower right corner.
    constexpr float left = kPersonLeft + kPersonSize.x - kPanelLeft + 20, right = 30, top = 30, bottom = 80;
    engine::Text& speech = ui.Label(face, "TutorialManager.text",
                                    Place{{0, 0}, {1, 1}, {0, 0.5f}, {left, (bottom - top) / 2}, {-left - right, -top - bottom}},
                                    kSpeech);
    engine::Image& ok = ui.Picture(face, "TutorialManager.OKButton", Place::At({1, 0}, {-20, -30}, kOkSize),
                                   "button_green");
    ok.preserveAspect = false;
    ok.gameObject().AddComponent<engine::Button>()->onClick.AddListener(manager, [m = &manager] { m->OKButton(); });
    ui.Localized(ok.gameObject(), "Caption", Place::Fill(8), kOkLabel, "STRING_OK");
    engine::Image& person = Still(ui.Picture(canvas, "TutorialManager.personImage",
                                             Place::At({0, 0}, {kPersonLeft, kGuideBottom - 10}, kPersonSize),
                                             "tutorial_guide"));
    manager.textPanel = &face;
    manager.text = &speech;
    manager.okButton = &ok.gameObject();
    manager.personImage = &person.gameObject();
    for (engine::GameObject* g : {&face, &speech.gameObject(), &ok.gameObject(), &person.gameObject()}) {
        ui.Id(*g, g->name());
    }
}

void BuildHand(ui::UiLayout& ui, engine::GameObject& root, TutorialManager& manager) {
    engine::GameObject& canvas =
        ui.Canvas("TutorialHandCanvas", kHandCanvasOrder, 1, &root).gameObject();
    engine::Image& hand = Still(ui.Picture(canvas, "TutorialManager.hand",
                                           Place{{0, 0}, {0, 0}, kFingertip, {}, {kHandSize, kHandSize}},
                                           "tutorial_hand"));
    hand.preserveAspect = false;  // square already; the renderer turns only free pictures
    hand.gameObject().AddComponent<HandBlink>();
    manager.hand = &hand.gameObject();
    ui.Id(hand.gameObject(), "TutorialManager.hand");
}

// The controls the steps point at, found by their ids.
void AimAtControls(const engine::UiIds& ids, TutorialManager& manager) {
    const struct {
        engine::Ref<engine::GameObject> TutorialManager::*target;
        const char* id;
    } kTargets[] = {
        {&TutorialManager::buildButton, "GUI.BuildMode"},
        {&TutorialManager::buildTurbineButton, "BuildGUI.ChooseBuilding.0"},
        {&TutorialManager::acceptBuildButton, "BuildingSystem.PlaceBuilding"},
        {&TutorialManager::sellEnergyButton, "GUI.SellPower"},
        {&TutorialManager::upgradesButton, "GUI.UpgradePanel"},
        {&TutorialManager::researchButton, "GUI.ResearchPanel"},
        {&TutorialManager::upgradeTurbineLifetimeButton, "UpgradeGUI.WindTurbineLifeTime"},
        {&TutorialManager::unlockResearchCenterButton, "ResearchGUI.UnlockTech.1"},
        {&TutorialManager::buildSolarPanelButton, "BuildGUI.ChooseBuilding.21"},
        {&TutorialManager::buildGeneratorButton, "BuildGUI.ChooseBuilding.13"},
        {&TutorialManager::buildOfficeButton, "BuildGUI.ChooseBuilding.1"},
    };
    for (const auto& t : kTargets) manager.*(t.target) = ids.Find(t.id);
}

}  // namespace

void BuildTutorial(engine::Engine& engine) {
    if (!engine.FindObjectOfType<Voltmere::GUI>()) return;
    ui::UiLayout ui(engine);
    engine::GameObject& root = engine.CreateObject("TutorialCanvas");
    TutorialManager& manager = *engine.CreateObject("TutorialManager").AddComponent<TutorialManager>();
    manager.tutorialPanel = &root;
    ui.Id(root, "TutorialManager.tutorialPanel");
    BuildGuide(ui, root, manager);
    BuildHand(ui, root, manager);
    AimAtControls(engine.services().ui->ids(), manager);
}

}  // namespace game
