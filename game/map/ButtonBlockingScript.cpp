// Locks a build-menu button until its technology is researched, and again if it is taken back.
#include "game/map/ButtonBlockingScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/UnlockedTech.h"
#include "game/ui/Feedback.h"

namespace game {

void ButtonBlockingScript::Awake() {
    button = gameObject().GetComponent<engine::Button>();
    // A locked card answers a press as a refused purchase does.
    if (engine::Button* b = button.get()) b->onRefused.AddListener(*this, [this] { Refuse(gameObject()); });
    // The scene may name the overlay; otherwise it is the first child.
    const auto& children = transform().children();
    if (!buttonChild && !children.empty()) buttonChild = &children.front()->gameObject();
    LockButton();
}

void ButtonBlockingScript::Update() {
    const int32_t flag = UnlockedTech::Flag(unlockNumber);
    if (flag == 1 && locked) {
        UnlockButton();
    } else if (flag == 0 && !locked) {
        LockButton();
    }
}

void ButtonBlockingScript::LockButton() {
    locked = true;
    if (engine::Button* b = button.get()) b->interactable = false;
    if (engine::GameObject* overlay = buttonChild.get()) overlay->SetActive(true);
}

void ButtonBlockingScript::UnlockButton() {
    locked = false;
    if (engine::Button* b = button.get()) b->interactable = true;
    if (engine::GameObject* overlay = buttonChild.get()) overlay->SetActive(false);
}

}  // namespace game
