// A hint beside a build-menu button, shown while that button is locked.
#include "game/map/MediumGeneratorHelp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void MediumGeneratorHelp::Update() {
    const engine::Button* b = button.get();
    engine::Text* label = gameObject().GetComponent<engine::Text>();
    if (!b || !label) return;
    label->SetEnabled(!b->interactable);
}

}  // namespace game
