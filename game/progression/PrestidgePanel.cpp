// The prestige panel and the reset sequence. The reset itself is a restart: every component
// finds the mark in the store at its start and takes its reset path.
#include "game/progression/PrestidgePanel.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/persistence/BackupSchedule.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/SavingScript.h"
#include "game/progression/ResearchGUI.h"
#include "game/scene/Scenes.h"
#include "game/ui/BuyLook.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

// Passed to ShowAffordable as the reset button's own face, together with the flag that says
// whether the reset is available.
constexpr const char* kResetFace = "button_green";

// `format` with its {0} replaced by `value`.
std::string WithValue(std::string format, const std::string& value) {
    const size_t at = format.find("{0}");
    // Only the first {0} is filled. A format without one comes back unchanged, so the value is
    // dropped rather than appended.
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}

// The multiplier is 4 to the power of the level: level 0 gives 1, level 1 gives 4, level 2 gives
// 16. SetUpPanel passes n for the present bonus and n + 1 for the one the next reset brings.
std::string Bonus(int32_t prestiges) { return IntegerSystem(std::pow(4.0, prestiges), false); }

}  // namespace

void PrestidgePanel::Awake() { Instance = this; }

void PrestidgePanel::OnDestroy() {
    // Another panel may have taken Instance in its own Awake by now; only the panel still
    // registered clears it.
    if (Instance.get() == this) Instance = nullptr;
}

int32_t PrestidgePanel::GetPrestidgeLevel() const {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    // Without a preference store the level reads as 0, which gives a bonus of X1.
    return prefs ? prefs->GetInt(persistence::keys::kPrestidge, 0) : 0;
}

// Any non-zero flag counts as researched. A missing research panel or a list shorter than the
// technology count means no, so the reset stays closed until the flags exist. Entry 0 never blocks
// it, as ResearchGUI sets that one itself.
bool PrestidgePanel::AllTechResearched() {
    const ResearchGUI* research = ResearchGUI::Instance.get();
    if (!research || research->unlockedTech.size() < size_t(kTechnologyCount)) return false;
    for (const int32_t flag : research->unlockedTech) {
        if (flag == 0) return false;
    }
    return true;
}

void PrestidgePanel::SetUpPanel() {
    const int32_t n = GetPrestidgeLevel();
    if (engine().services().localization) {
        SetText(levelText.get(), WithValue(LocalizedUpper(engine(), "STRING_STATS_LVL"), std::to_string(n)));
        SetText(bonusText.get(), LocalizedUpper(engine(), "STRING_ACTION_OCTOPUS_BONUS") + ": X" + Bonus(n));
        SetText(buttonBonusText.get(), WithValue(LocalizedUpper(engine(), "STRING_PRESTIGE_BUTTON_BONUS"), Bonus(n + 1)));
    } else {
        SetText(levelText.get(), "LEVEL: " + std::to_string(n));
        SetText(bonusText.get(), "BONUS: X" + Bonus(n));
        SetText(buttonBonusText.get(), "X" + Bonus(n + 1) + " BONUS!");
    }
    SetText(confirmMultiplierText.get(), WithValue(LocalizedUpper(engine(), "STRING_PRESTIGE_CONFIRM_MULTIPLIER"), Bonus(n + 1)));
    const bool available = AllTechResearched();
    for (const auto& object : prestidgeAvailable) {
        if (object) object->SetActive(available);
    }
    for (const auto& object : prestidgeNotAvailable) {
        if (object) object->SetActive(!available);
    }
    // The animator runs only while the reset can be taken, so an unavailable button does not play
    // its animation.
    if (engine::Animator* anim = buttonAnimator.get()) anim->SetEnabled(available);
    if (engine::Button* b = button.get()) {
        b->interactable = available;
        // Out of reach until every technology is researched, it greys as a buy that cannot be paid.
        engine::Image* face = b->gameObject().GetComponent<engine::Image>();
        if (engine::Text* bonus = buttonBonusText.get(); face && bonus) ui::ShowAffordable(*face, kResetFace, *bonus, available);
    }
}

void PrestidgePanel::AskPrestidge() {
    if (!AllTechResearched()) return;
    if (engine::Animator* anim = confirmPanelAnim.get()) anim->SetTrigger("Show");
}

void PrestidgePanel::CancelPrestidge() {
    if (engine::Animator* anim = confirmPanelAnim.get()) anim->SetTrigger("Hide");
}

void PrestidgePanel::Prestidge() {
    // Checked again here, as the confirmation's button calls this directly and not through
    // AskPrestidge.
    if (!AllTechResearched()) return;
    if (engine::Button* b = button.get()) b->interactable = false;
    CancelPrestidge();
    // The backup holds the game as the player last saw it, should the reset be regretted.
    if (SavingScript* saving = SavingScript::Instance.get()) saving->SaveAllData();
    // Must follow the save, so that the backup includes the latest progress, and must come before
    // the routine, which marks the reset in the store.
    persistence::BackupSchedule::TakeBackupBeforePrestigeReset(engine());
    StartRoutine(PrestidgeUpRoutine());
}

// Plays the texts, then marks the reset and restarts. With three texts and one second per wait it
// lasts five seconds: one before them, one after each, and one at the end.
engine::Routine PrestidgePanel::PrestidgeUpRoutine() {
    for (const auto& text : resetTexts) {
        if (text) text->SetActive(false);
    }
    if (engine::GameObject* overlay = PrestidgeResetPanel.get()) overlay->SetActive(true);
    co_await engine::Wait(kResetTextSeconds);
    for (const auto& text : resetTexts) {
        if (text) text->SetActive(true);
        // The wait stands outside the null check, so an empty entry still takes its second.
        co_await engine::Wait(kResetTextSeconds);
    }
    co_await engine::Wait(kResetTextSeconds);
    // Marked only once the texts are over: if the game is closed during them, this routine has not
    // yet marked a reset.
    if (SavingScript* saving = SavingScript::Instance.get()) saving->MarkPrestigeReset();
    co_await engine::NextFrame();
    engine().LoadScene(kPreloadScene);
}

}  // namespace game
