// The tutorial's guide panel and hand: showing, hiding, pointing, and the start on a first launch.
// The steps themselves are in TutorialSteps.cpp.
#include "game/scene/TutorialManager.h"

#include <vector>

#include "engine/anim/TweenSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/HandPlacement.h"
#include "game/persistence/PrefKeys.h"
#include "game/production/WindTurbine.h"
#include "game/ui/GUI.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

constexpr float kCameraMoveSeconds = 0.5f;
// Above this share of the screen's height the hand points up from below, so that it hides
// neither the label of what it points at nor a panel's title over it.
constexpr float kPointUpAbove = 0.45f;
// The fingertip, as a share of the hand picture's side up from its bottom edge.
constexpr float kFingertipShare = 0.04f;

// The letters of every shown text in and under `g`.
void CollectInk(const engine::GameObject& g, float pixelsPerUnit, std::vector<engine::Rect>& out) {
    if (!engine::UiSystem::IsShown(g)) return;
    const engine::Text* text = g.GetComponent<engine::Text>();
    const engine::UiRect* rect = g.GetComponent<engine::UiRect>();
    if (text && rect && !text->drawnText().empty()) out.push_back(TextInk(*text, rect->ScreenRect(), pixelsPerUnit));
    for (const engine::Transform* child : g.transform().children()) CollectInk(child->gameObject(), pixelsPerUnit, out);
}

}  // namespace

void TutorialManager::Awake() { Instance = this; }

void TutorialManager::Start() {
    HidePanel();
    if (engine::LocalizationStore* store = engine().services().localization) {
        languageListener_ = store->AddListener([this](engine::LocalizationStore&) { textStale_ = true; });
    }
    const engine::PreferenceStore* prefs = engine().services().prefs;
    // "DateString" is written by every save: a game that has one has been played before, and
    // goes on with what is left of the second chapter.
    if (!prefs) return;
    StartRoutine(prefs->HasKey(persistence::keys::kDateString) ? Chapter2() : Run());
}

void TutorialManager::OnDestroy() {
    languageListener_.Reset();
    if (Instance.get() == this) Instance = nullptr;
}

void TutorialManager::ShowPanel(bool showHand, engine::Vec3 handPosition, const char* key, bool showOkButton,
                                bool onlyHand) {
    SetShown(personImage, !onlyHand);
    SetShown(textPanel, !onlyHand);
    SetShown(okButton, showOkButton);
    if (showHand) MoveHand({handPosition.x, handPosition.y});
    SetShown(hand, showHand);
    SetTextOf(key);
    SetShown(tutorialPanel, true);
}

void TutorialManager::MoveHand(engine::Vec2 screen) {
    handScreen_ = screen;
    engine::UiRect* rect = HandRect();
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    rect->SetAnchoredPosition(canvas->ScreenToCanvas(screen));
    rect->rotation = handTurn_;  // about the fingertip
}

engine::UiRect* TutorialManager::HandRect() const {
    engine::GameObject* h = hand.get();
    return h ? h->GetComponent<engine::UiRect>() : nullptr;
}

engine::Rect TutorialManager::handScreenRect() const {
    const engine::UiRect* rect = HandRect();
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return {};
    return HandBody(handScreen_, rect->rotation, rect->ScreenRect().width, kFingertipShare);
}

void TutorialManager::HidePanel() { SetShown(tutorialPanel, false); }

void TutorialManager::OKButton() { okButtonClicked = true; }

void TutorialManager::SetTextOf(const char* key) {
    if (key == shownKey_ && !textStale_) return;
    shownKey_ = key;
    textStale_ = false;
    const engine::LocalizationStore* store = engine().services().localization;
    SetText(text, !key ? std::string() : store ? store->GetText(key) : std::string(key));
}

bool TutorialManager::StepAside() {
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    if (!gui || !gui->SomePanelOpen()) return false;
    HidePanel();
    return true;
}

void TutorialManager::Say(const char* key, bool withOk) { ShowPanel(false, {}, key, withOk, false); }

void TutorialManager::PointAt(const engine::Ref<engine::GameObject>& target, const char* key) {
    const engine::GameObject* g = target.get();
    const engine::UiRect* rect = g ? g->GetComponent<engine::UiRect>() : nullptr;
    // A control on a page not shown, or under a closed panel, has nothing to point at.
    const bool shown = rect && engine::UiSystem::IsShown(*g);
    engine::Vec3 at{};
    if (shown) {
        const HandPose pose = PoseAt(*g, rect->ScreenRect());
        at = {pose.fingertip.x, pose.fingertip.y, 0};
        handTurn_ = pose.rotation;
    }
    ShowPanel(shown, at, key, false, key == nullptr);
}

// Clear of the target's own words and of the SELL label, which a player reads all the time, and
// where it can be, of its neighbours' words.
HandPose TutorialManager::PoseAt(const engine::GameObject& target, const engine::Rect& targetRect) const {
    const engine::UiRect* handRect = HandRect();
    const engine::Canvas* canvas = handRect ? handRect->canvas() : nullptr;
    const engine::Screen* screen = engine().services().screen.get();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    std::vector<engine::Rect> keepClear, rather;
    CollectInk(target, scale, keepClear);
    const engine::GameObject* sell = sellEnergyButton.get();
    if (sell && sell != &target) CollectInk(*sell, scale, keepClear);
    if (const engine::Transform* group = target.transform().parent()) {
        for (const engine::Transform* t : group->children()) {
            const engine::GameObject& neighbour = t->gameObject();
            if (&neighbour != &target && &neighbour != sell) CollectInk(neighbour, scale, rather);
        }
    }
    const engine::Rect safe = screen ? screen->SafeRect() : engine::Rect{0, 0, 1e9f, 1e9f};
    const float side = handRect ? handRect->ScreenRect().width : 0;
    return PlaceHand(targetRect, side, kFingertipShare, safe, keepClear, rather);
}

void TutorialManager::PointAtWorld(engine::Vec3 world, const char* key) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec3 at = camera ? camera->WorldToScreenPoint(world) : engine::Vec3{};
    const engine::Screen* screen = engine().services().screen.get();
    // High on the screen the hand points up from below, clear of a panel's title over it.
    handTurn_ = screen && at.y > kPointUpAbove * float(screen->height) ? 180.0f : 0.0f;
    ShowPanel(camera != nullptr, at, key, false, key == nullptr);
}

WindTurbine* TutorialManager::Turbine() {
    if (!turbine_) turbine_ = engine().FindObjectOfType<WindTurbine>();
    return turbine_.get();
}

void TutorialManager::MoveCameraTo(engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::main();
    engine::TweenSystem* tweens = engine().services().tweens.get();
    if (!camera || !tweens) return;
    tweens->MoveXTo(camera->transform(), world.x, kCameraMoveSeconds).SetEase(engine::Ease::InOutSine);
    tweens->MoveYTo(camera->transform(), world.y, kCameraMoveSeconds).SetEase(engine::Ease::InOutSine);
}

}  // namespace game
