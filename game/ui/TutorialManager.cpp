// The tutorial's guide panel and hand: showing, hiding, pointing, and the start on a first launch.
// The steps themselves are in TutorialSteps.cpp.
#include "game/ui/TutorialManager.h"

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
// How far in from the lower right corner the hand touches a control it points up at.
constexpr float kCornerShare = 0.1f;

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
    engine::GameObject* h = hand.get();
    engine::UiRect* rect = h ? h->GetComponent<engine::UiRect>() : nullptr;
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    const engine::Vec2 at = canvas->ScreenToCanvas(screen);
    rect->SetAnchoredPosition(at);
    rect->rotation = at.y > kPointUpAbove * canvas->size().y ? 180.0f : 0.0f;  // about the fingertip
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
        const engine::Rect r = rect->ScreenRect();
        at = {r.x + r.width / 2, r.y + r.height / 2, 0};
        // A hand pointing up from below would lie over the control's own lower texts (a price, a
        // level): it touches the control near its lower right corner instead.
        const engine::Screen* screen = engine().services().screen.get();
        const float corner = r.y + r.height * kCornerShare;
        if (screen && corner > kPointUpAbove * float(screen->height)) at = {r.x + r.width * (1 - kCornerShare), corner, 0};
    }
    ShowPanel(shown, at, key, false, key == nullptr);
}

void TutorialManager::PointAtWorld(engine::Vec3 world, const char* key) {
    const engine::Camera* camera = engine::Camera::main();
    ShowPanel(camera != nullptr, camera ? camera->WorldToScreenPoint(world) : engine::Vec3{}, key, false,
              key == nullptr);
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
