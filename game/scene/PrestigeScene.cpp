// The prestige panel laid out in code.
#include "game/scene/PrestigeScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/PrestidgePanel.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;

constexpr int kResetTextCount = 3;
constexpr const char* kResetTextKeys[kResetTextCount] = {"STRING_PRESTIGE_RESET_1", "STRING_PRESTIGE_RESET_2",
                                                        "STRING_PRESTIGE_RESET_3"};

const LabelStyle kLine{48, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kNote{36, TextAlign::MiddleCenter, ui::style::kInk, false};
const LabelStyle kButtonText{52, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kTitle{56, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kResetLine{56, TextAlign::MiddleCenter, engine::kWhite, true};

// A strip inside the panel's frame, so wrapped lines keep clear of its border.
Place InnerStrip(float height, float offset) {
    constexpr float kInset = 80;
    Place place = Place::TopStrip(height, offset);
    place.size.x = -2 * kInset;
    return place;
}

// A localized note whose object is shown or hidden by the panel as a whole.
engine::GameObject& Note(ui::UiLayout& ui, engine::GameObject& parent, const std::string& id, const Place& place,
                         const LabelStyle& style, const char* key) {
    engine::GameObject& object = ui.Localized(parent, id, place, style, key).gameObject();
    ui.Id(object, id);
    return object;
}

// The reset button: the bonus the next prestige gives on it; pressing it asks first.
void ResetButton(ui::UiLayout& ui, engine::GameObject& panel, PrestidgePanel& prestige) {
    engine::Image& face = ui.Picture(panel, "PrestidgePanel.AskPrestidge", Place::At({0.5f, 0}, {0, 70}, {560, 190}),
                                     "button_green");
    face.preserveAspect = false;
    engine::GameObject& object = face.gameObject();
    engine::Button& button = *object.AddComponent<engine::Button>();
    button.onClick.AddListener(prestige, [p = &prestige] { p->AskPrestidge(); });
    ui.Id(object, "PrestidgePanel.AskPrestidge");
    prestige.button = &button;
    // Its attention animation runs only while the reset is available.
    prestige.buttonAnimator = object.AddComponent<engine::Animator>();
    prestige.buttonBonusText = &ui.IdLabel(object, "PrestidgePanel.buttonBonusText", Place::Fill(10), kButtonText);
}

// What the reset keeps and loses and the multiplier it gives; only its confirm button resets.
void ConfirmPanel(ui::UiLayout& ui, engine::GameObject& panel, PrestidgePanel& prestige) {
    // A little larger than the panel under it, so its border and close button do not show round it.
    engine::Image& face = ui.Picture(panel, "PrestidgePanel.confirmPanel", Place::Fill(-50), "panel_light");
    face.preserveAspect = false;
    engine::GameObject& root = face.gameObject();
    prestige.confirmPanelAnim = &ui.Panel(root, false, engine::PanelMotion::Pop);
    ui.Id(root, "PrestidgePanel.confirmPanel");
    ui.Localized(root, "Title", Place::TopStrip(110, 30), kTitle, "STRING_PRESTIGE_CONFIRM_TITLE");
    Note(ui, root, "PrestidgePanel.keptText", InnerStrip(200, 140), kNote, "STRING_PRESTIGE_CONFIRM_KEPT");
    Note(ui, root, "PrestidgePanel.lostText", InnerStrip(200, 350), kNote, "STRING_PRESTIGE_CONFIRM_LOST");
    prestige.confirmMultiplierText =
        &ui.IdLabel(root, "PrestidgePanel.confirmMultiplierText", InnerStrip(80, 560), kLine);
    ui.IconButton(root, "PrestidgePanel.Prestidge", Place::At({0.5f, 0}, {-150, 60}, {260, 220}), "button_green",
                  "icon_confirm", "STRING_PRESTIGE_CONFIRM", prestige, [p = &prestige] { p->Prestidge(); });
    ui.IconButton(root, "PrestidgePanel.CancelPrestidge", Place::At({0.5f, 0}, {150, 60}, {260, 220}), "button_red",
                  "icon_close", "STRING_HUD_CANCEL", prestige, [p = &prestige] { p->CancelPrestidge(); });
}

// The overlay of the reset sequence, over the whole screen; it takes every touch while it shows.
void ResetOverlay(ui::UiLayout& ui, engine::GameObject& canvas, PrestidgePanel& prestige) {
    engine::Image& face = ui.Picture(canvas, "PrestidgePanel.PrestidgeResetPanel", Place::Fill(), "panel_dark");
    face.preserveAspect = false;
    engine::GameObject& root = face.gameObject();
    ui.Id(root, "PrestidgePanel.PrestidgeResetPanel");
    for (int i = 0; i < kResetTextCount; ++i) {
        const std::string id = "PrestidgePanel.resetTexts." + std::to_string(i);
        prestige.resetTexts.emplace_back(
            &Note(ui, root, id, Place::Center({0, 260 - 170.0f * float(i)}, {960, 150}), kResetLine, kResetTextKeys[i]));
    }
    prestige.resetBonusText = &ui.Localized(root, "ResetBonus", Place::Center({0, -420}, {960, 120}), kResetLine,
                                            "STRING_PRESTIGE_RESET_BONUS");
    root.SetActive(false);
    prestige.PrestidgeResetPanel = &root;
}

}  // namespace

void BuildPrestigePanel(ui::UiLayout& ui, engine::Engine& engine, engine::GameObject& panel) {
    PrestidgePanel& prestige = *engine.CreateObject("PrestidgePanel").AddComponent<PrestidgePanel>();
    prestige.levelText = &ui.IdLabel(panel, "PrestidgePanel.levelText", Place::TopStrip(80, 170), kLine);
    prestige.bonusText = &ui.IdLabel(panel, "PrestidgePanel.bonusText", Place::TopStrip(80, 260), kLine);
    // Inset by the panel's rim, so a long note wraps inside the face.
    const Place note{{0, 1}, {1, 1}, {0.5f, 1}, {0, -370}, {-100, 230}};
    prestige.prestidgeAvailable.emplace_back(&Note(ui, panel, "PrestidgePanel.prestidgeAvailable", note, kNote,
                                                   "STRING_PRESTIGE_AVAILABLE"));
    prestige.prestidgeNotAvailable.emplace_back(&Note(ui, panel, "PrestidgePanel.prestidgeNotAvailable", note, kNote,
                                                      "STRING_PRESTIGE_NOT_AVAILABLE"));
    ResetButton(ui, panel, prestige);
    ConfirmPanel(ui, panel, prestige);
    if (engine::Transform* canvas = panel.transform().parent()) ResetOverlay(ui, canvas->gameObject(), prestige);
    // Set up each time the panel shows.
    if (engine::Animator* anim = panel.GetComponent<engine::Animator>()) {
        anim->OnTrigger("Show", [p = &prestige] { p->SetUpPanel(); });
    }
    prestige.SetUpPanel();
}

}  // namespace game
