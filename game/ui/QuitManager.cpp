// The back key closes the topmost panel or leaves a mode; with nothing open, pressed twice
// within the quit window, it quits the game (once saves fail, a third press is asked for).
#include "game/ui/QuitManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/GUI.h"
#include "game/ui/Localized.h"
#include "game/ui/SaveWarning.h"

namespace game {

void QuitManager::Awake() { engine().DontDestroyOnLoad(gameObject()); }

void QuitManager::Update() {
    const engine::Input* input = engine().services().input.get();
    if (!input || !input->backPressed()) return;
    if (engine().services().ui->PressBack()) return;  // an open panel or a mode goes first
    const float now = static_cast<float>(engine::Time::time());
    if (now - _lastBackButton < kQuitWindowSeconds) {
        SaveWarning* warning = SaveWarning::Instance.get();
        if (warning && !warning->MayLeave()) {  // the game stays; it has said why
            _lastBackButton = now;
            return;
        }
        engine::Log::Info("QuitManager: quit");
        QUIT_REQUESTED = true;
        // The quit takes both presses: a game the page resumes after it (the browser's "tap to
        // play") needs two again, however little game time passed meanwhile.
        _lastBackButton = -kQuitWindowSeconds;
        return;
    }
    _lastBackButton = now;
    Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    if (!gui) return;
    StartRoutine(gui->ShowMessage(LocalizedUpper(engine(), "STRING_OTHERS_EXIT")));
}

}  // namespace game
