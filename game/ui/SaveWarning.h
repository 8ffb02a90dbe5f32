// What the player meets when the store is in trouble. While saves fail (a full disk, the
// browser's storage quota) the HUD's warning mark stays up and the game saves again every few
// seconds; the message line says so when saving starts to fail and when a save lands again.
// Leaving saves first, and while that fails the first try to leave says so and keeps the game;
// the next one leaves. A start whose store found the last run's saves missing says so and
// points to the backups.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class SaveWarning : public engine::Component {
public:
    static constexpr double kRetrySeconds = 5;
    // Shown once the HUD is up, so the message is not hidden by its own start.
    static constexpr double kLostMessageDelay = 1;

    static inline engine::Ref<SaveWarning> Instance;

    engine::Ref<engine::GameObject> warningMark;  // the HUD's mark, shown while saves fail

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The mark's button: a full save now.
    void SaveNow();
    // Whether the player may leave now (the window closing, the back key's quit).
    bool MayLeave();

private:
    // Follows the store: the mark, the retries and, when `tell`, the message of a change.
    void Follow(bool tell);
    engine::Routine RetrySaving();
    engine::Routine TellLostSaves();
    void Tell(const std::string& text);

    bool failing_ = false;
    bool retrying_ = false;
    bool leaveAsked_ = false;  // this spell of failing saves has already kept the player once
};

}  // namespace game
