// The store's troubles told to the player: the warning mark, the retries, the last word
// before leaving, and the saves a start found missing.
#include "game/ui/SaveWarning.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SavingScript.h"
#include "game/ui/GUI.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"

namespace game {

// Each frame Follow() compares the store's failing state with the one last seen and acts only on a
// change: it switches the mark, starts the retry routine and may put up a message. The retry
// routine keeps saving through SaveNow() until a later Follow() sees the store recover. MayLeave()
// runs the save and the comparison at once, out of turn, and holds the player back once per spell
// of failures.
void SaveWarning::Awake() { Instance = this; }

void SaveWarning::Start() {
    engine::PreferenceStore* prefs = engine().services().prefs;
    if (prefs && !prefs->TakeLostAtOpen().empty()) StartRoutine(TellLostSaves());
}

void SaveWarning::OnDestroy() {
    // A newer instance may already have taken the slot, so only the current holder clears it.
    if (Instance.get() == this) Instance = nullptr;
}

void SaveWarning::Update() { Follow(true); }

void SaveWarning::Follow(bool tell) {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    const bool failing = prefs && prefs->SaveFailing();
    if (failing == failing_) return;
    failing_ = failing;
    SetShown(warningMark, failing);
    if (!failing) leaveAsked_ = false;
    // Saves can recover and fail again while the routine is still in its wait; retrying_ keeps a
    // second loop from starting beside it.
    if (failing && !retrying_) StartRoutine(RetrySaving());
    if (tell) Tell(LocalizedUpper(engine(), failing ? "STRING_MESSAGES_SAVE_FAILED" : "STRING_MESSAGES_SAVED_AGAIN"));
}

engine::Routine SaveWarning::RetrySaving() {
    retrying_ = true;
    while (failing_) {
        co_await engine::Wait(kRetrySeconds);
        if (failing_) SaveNow();
    }
    retrying_ = false;
}

void SaveWarning::SaveNow() {
    if (SavingScript* saving = SavingScript::Instance.get()) saving->SaveAllData();
}

bool SaveWarning::MayLeave() {
    // Leaving saves anyway; saving first lets a failure still be told while the game is here.
    SaveNow();
    // Silent, because the refusal below has its own message. The next Update() finds failing_
    // already up to date and adds nothing.
    Follow(false);
    // With saves failing, the first call returns false and the second returns true. A recovery in
    // between resets leaveAsked_.
    if (!failing_ || leaveAsked_) return true;
    leaveAsked_ = true;
    engine::Log::Warn("leaving: the latest progress is not saved; leaving once more quits anyway");
    Tell(LocalizedUpper(engine(), "STRING_MESSAGES_LEAVE_UNSAVED"));
    return false;
}

engine::Routine SaveWarning::TellLostSaves() {
    co_await engine::Wait(kLostMessageDelay);
    Tell(Filled(LocalizedUpper(engine(), "STRING_MESSAGES_SAVES_LOST"),
                {LocalizedUpper(engine(), "STRING_PANEL_MORE"), LocalizedUpper(engine(), "STRING_PANEL_SETTINGS")}));
}

void SaveWarning::Tell(const std::string& text) {
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) StartRoutine(gui->ShowMessage(text));
}

}  // namespace game
