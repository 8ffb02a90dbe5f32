// The prompt waits for a quiet moment; the thank-you scene is cosmetic and grants nothing.
#include "game/services/RateUsPanel.h"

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
#include "game/production/UnlockedTech.h"
#include "game/progression/ResearchGUI.h"
#include "game/ui/GUI.h"
#include "game/ui/SceneRefs.h"

namespace game::services {
namespace {

// The technology that makes the research panel's offer button stay.
constexpr int kOfferTechnology = 2;

// The research panel's "new offer" button, which the scene shows while the octopus eats.
void SetOfferButtonShown(bool shown) {
    // Without a research panel in the scene there is no button to switch, and the call does
    // nothing.
    if (ResearchGUI* research = ResearchGUI::Instance.get()) SetShown(research->newOfferButton, shown);
}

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

// The notification icons are not part of this component: the prompt opens the rating panel.
void RateUsPanel::ShowNotification() {
    notificationShown_ = true;
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->RateUsPanelShow();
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
    // Shown for the scene whatever the research state; the end of the routine hides it again
    // unless the offer technology is unlocked.
    SetOfferButtonShown(true);
    co_await engine::Wait(0.2);
    SetShown(octopusStandardQuote, false);
    SetShown(octopusNomNomQuote, true);
    // Scaled to nothing before its first appearance, so the later tween has something to grow
    // from. The z scale stays 1.
    if (bubble) bubble->transform().SetLocalScale({0, 0, 1});
    SetTextShown(nomNomText, true);
    // Clears what an earlier run typed, which would otherwise show until the first new prefix.
    if (engine::Text* t = nomNomText.get()) t->text = " ";
    SetTextShown(moarText, false);
    co_await engine::Wait(0.5);
    engine::Camera* camera = engine::Camera::main();
    if (camera && octopus.get()) {
        const engine::Vec3 at = octopus->transform().position();
        // The camera keeps its own depth and moves only in the plane; taking the octopus's z would
        // change its distance from the scene.
        const float z = camera->transform().position().z;
        tweens.MoveTo(camera->transform(), {at.x, at.y, z}, 0.5f).SetEase(engine::Ease::OutQuad);
    }
    // Longer than the 0.5 second pan, so the bubble opens after the camera has arrived. The other
    // waits outlast their tweens in the same way; shortening one would let two scale tweens
    // overlap.
    co_await engine::Wait(0.7);
    if (bubble) tweens.ScaleTo(bubble->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
    co_await engine::Wait(0.5);
    // Awaited, so the bubble shrinks only after the last letter and its closing pause.
    co_await TypeBiscuits();
    if (bubble) tweens.ScaleTo(bubble->transform(), 0.0f, 0.2f).SetEase(engine::Ease::InBack);
    co_await engine::Wait(0.5);
    // The texts are swapped while the bubble is at zero scale, where the change can't be seen.
    SetTextShown(nomNomText, false);
    SetTextShown(moarText, true);
    if (bubble) {
        tweens.ScaleTo(bubble->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
        if (engine::UiRect* rect = bubble->GetComponent<engine::UiRect>()) {
            // Runs alongside the growth: one tween drives the rotation, the other the scale.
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
    // Rate() starts no new scene until this is cleared, so a new early exit from the routine must
    // clear it as well.
    thankYouRunning_ = false;
}

// Each prefix in turn: a pause after a blank and a shorter one after a full stop.
engine::Routine RateUsPanel::TypeBiscuits() {
    const std::string full = kBiscuits;
    // Starts at 1, so the first prefix has two characters. Only blanks and full stops wait, so the
    // letters between them appear together: "ab cd." would show "ab ", hold for 0.4 seconds, then
    // show "ab cd." and hold for 0.15.
    for (size_t i = 1; i < full.size(); ++i) {
        if (engine::Text* t = nomNomText.get()) t->text = full.substr(0, i + 1);
        if (full[i] == ' ') co_await engine::Wait(0.4);
        if (full[i] == '.') co_await engine::Wait(0.15);
    }
    // Leaves the finished text readable before the caller shrinks the bubble.
    co_await engine::Wait(1);
}

}  // namespace game::services
