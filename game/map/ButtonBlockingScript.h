// Locks a build-menu button until its technology is researched, and again if it is taken back.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class ButtonBlockingScript : public engine::Component {
public:
    int32_t unlockNumber = 0;  // the technology index, set by the scene
    bool locked = false;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> buttonChild;  // the lock overlay; the first child unless the scene sets it

    // Takes the button beside it and the overlay, and locks it: from its creation on, not only
    // from its first frame, so no press lands before the first check of the flag.
    void Awake() override;
    // Follows the technology's flag both ways; values other than 0 and 1 change nothing.
    void Update() override;

    void LockButton();
    void UnlockButton();
};

}  // namespace game
