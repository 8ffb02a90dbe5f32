// Keyboard shortcuts to HUD presses.
#include "game/ui/KeyShortcuts.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/ui/UiSystem.h"

namespace game {

void KeyShortcuts::Update() {
    const engine::Input* input = engine().services().input.get();
    if (!input) return;
    for (const Shortcut& s : kShortcuts) {
        // A refusal (hidden in this mode, covered by a panel) is the same silence a finger gets.
        if (input->keyPressed(s.key)) engine().services().ui->PressById(s.control);
    }
}

}  // namespace game
