// The prompt waits for a quiet moment; the thank-you scene is cosmetic and grants nothing.
#include "game/services/RateUsPanel.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/anim/TweenSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/persistence/PrefKeys.h"
#include "game/economy/UnlockedTech.h"
#include "game/ui/GUI.h"
#include "game/ui/NotifySystem.h"
#include "game/ui/SceneRefs.h"

namespace game::services {
namespace {

constexpr size_t CountMarks(std::string_view typed, std::string_view mark) {
    size_t n = 0;
    for (size_t at = typed.find(mark); at != std::string_view::npos; at = typed.find(mark, at + mark.size())) ++n;
    return n;
}
static_assert(CountMarks(RateUsPanel::kBiscuits, RateUsPanel::kBiscuit) == RateUsPanel::kBiscuitCount);

// The technology that makes the research panel's offer button stay.
constexpr int kOfferTechnology = 2;

void SetOfferButtonShown(bool shown) { RateUsPanel::OfferButtonShown.Emit(shown); }

// Switches the object that holds the text, not the text component alone.
void SetTextShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.get()) t->gameObject().SetActive(shown);
}

}  // namespace

// The timer runs as a routine, so its waits do not hold up the scene's start.
void RateUsPanel::Start() { StartRoutine(PromptTimer()); }

engine::Routine RateUsPanel::PromptTimer() {
    engine::PreferenceStore* prefs = engine().services().prefs;
    // A player who has already rated is not asked again. Without a preference store that can't be
    // known, so the prompt stays away then too.
    if (!prefs || prefs->GetInt(persistence::keys::kRated, 0) > 0) co_return;
    // Read before the wait, so a first save made while the timer runs does not change which delay
    // applies. A game with the date key waits a random time within the saved range, one without it
    // the fixed first-game time.
    const bool savedBefore = prefs->HasKey(persistence::keys::kDateString);
    co_await engine::Wait(savedBefore ? engine().RandomRange(kMinWaitSaved, kMaxWaitSaved) : kFirstGameWait);
    for (;;) {
        const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
        // A missing GUI counts as busy, just like an open panel, and both are tried again after
        // kBusyRecheck. The routine ends after the first showing, so it prompts once per Start.
        if (gui && !gui->SomePanelOpen()) {
            engine::Log::Info("show rate notification");
            ShowNotification();
            co_return;
        }
        co_await engine::Wait(kBusyRecheck);
    }
}

// Only the icon: the rating panel opens when the player taps it.
void RateUsPanel::ShowNotification() {
    notificationShown_ = true;
    if (NotifySystem* notify = NotifySystem::instance.get()) notify->ShowNotification(NotifySystem::NotifyType::Rate);
}

void RateUsPanel::Rate() {
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) {
        gui->RateUsPanelHide();
        gui->Rate();
    }
    // The flag keeps a second press from starting a second scene that would fight over the same
    // bubble and texts. The rating itself is stored on each press and does not wait for the scene,
    // so leaving early still ends later prompts.
    if (!thankYouRunning_) StartRoutine(ThankYou());
    if (engine::PreferenceStore* prefs = engine().services().prefs) prefs->SetInt(persistence::keys::kRated, 1);
}

engine::Routine RateUsPanel::ThankYou() {
    thankYouRunning_ = true;
    engine::TweenSystem& tweens = *engine().services().tweens;
    engine::GameObject* bubble = octopusNomNomQuote.get();
    co_await engine::Wait(1);
    SetOfferButtonShown(true);
    co_await engine::Wait(0.2);
    SetShown(octopusStandardQuote, false);
    SetShown(octopusNomNomQuote, true);
    if (bubble) bubble->transform().SetLocalScale({0, 0, 1});
    SetTextShown(nomNomText, true);
    ShowTyped(" ");
    SetTextShown(moarText, false);
    co_await engine::Wait(0.5);
    engine::Camera* camera = engine::Camera::main();
    if (camera && octopus.get()) {
        const engine::Vec3 at = octopus->transform().position();
        const float z = camera->transform().position().z;
        tweens.MoveTo(camera->transform(), {at.x, at.y, z}, 0.5f).SetEase(engine::Ease::OutQuad);
    }
    co_await engine::Wait(0.7);
    if (bubble) tweens.ScaleTo(bubble->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
    co_await engine::Wait(0.5);
    co_await TypeBiscuits();
    if (bubble) tweens.ScaleTo(bubble->transform(), 0.0f, 0.2f).SetEase(engine::Ease::InBack);
    co_await engine::Wait(0.5);
    SetTextShown(nomNomText, false);
    SetTextShown(moarText, true);
    if (bubble) {
        tweens.ScaleTo(bubble->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
        if (engine::UiRect* rect = bubble->GetComponent<engine::UiRect>()) {
            tweens.PunchRotation(*rect, punch, time, vibrato, elasticity);
        }
    }
    co_await engine::Wait(2.5);
    if (bubble) tweens.ScaleTo(bubble->transform(), 0.0f, 0.2f).SetEase(engine::Ease::InBack);
    co_await engine::Wait(0.6);
    if (!UnlockedTech::IsUnlocked(kOfferTechnology)) SetOfferButtonShown(false);
    SetShown(octopusNomNomQuote, false);
    SetShown(octopusStandardQuote, true);
    if (engine::GameObject* standard = octopusStandardQuote.get()) {
        standard->transform().SetLocalScale({0, 0, 1});
        tweens.ScaleTo(standard->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    thankYouRunning_ = false;
}

// Each prefix in turn: a pause after a blank and a shorter one after a full stop.
engine::Routine RateUsPanel::TypeBiscuits() {
    const std::string full = kBiscuits;
    for (size_t i = 1; i < full.size(); ++i) {
        ShowTyped(full.substr(0, i + 1));
        if (full[i] == ' ') co_await engine::Wait(0.4);
        if (full[i] == '.') co_await engine::Wait(0.15);
    }
    co_await engine::Wait(1);
}

// A typed prefix as the player sees it: a picture for each whole biscuit mark, and the letters
// after the last one as the text, without the blanks and the line break that lead up to them
// (the pictures stand in that line) and without a mark still being typed.
void RateUsPanel::ShowTyped(const std::string& typed) {
    const std::string_view mark = kBiscuit;
    const size_t pictures = CountMarks(typed, mark);
    for (size_t i = 0; i < biscuits.size(); ++i) SetShown(biscuits[i], i < pictures);
    const size_t last = typed.rfind(mark);
    std::string text = last == std::string::npos ? typed : typed.substr(last + mark.size());
    text.erase(std::min(text.find('<'), text.size()));
    text.erase(0, text.find_first_not_of(" \n"));
    SetText(nomNomText, std::move(text));
}

}  // namespace game::services
