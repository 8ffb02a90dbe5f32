// The cloud save panel and button. The panel is opened from the settings panel: the server's
// address, "show my code" and "enter a code" to link another device, the time of the last copy,
// unlinking, and the player's choice when two devices played apart. The button is shown while
// this device is linked, with a mark while the server cannot be reached; it opens the panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CloudSavePanel : public engine::Component {
public:
    static constexpr double kRetryDelay = 0.5;
    static inline engine::Ref<CloudSavePanel> Instance;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> containingText;  // where the copy stands
    engine::Ref<engine::Text> codeText;        // the code to enter on the other device
    engine::Ref<engine::Text> conflictText;    // both games, side by side
    engine::Ref<engine::GameObject> actions;   // address, codes, unlink
    engine::Ref<engine::GameObject> choice;    // keep this device's game or the other's
    engine::Ref<engine::GameObject> unlinkButton;
    engine::Ref<engine::GameObject> cloudButton;  // the cloud save button: shown while linked
    engine::Ref<engine::GameObject> failMark;     // on it, while the server cannot be reached

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Waits while another panel is open, then shows the panel.
    engine::Routine ShowCloudSavePanel();
    // From the settings panel, over it: at once.
    void OpenCloudSavePanel();
    void HideCloudSavePanel();

    // The player's actions; the texts come from the text entry (engine::Services::askText).
    void AskServer();
    void ShowCode();
    void AskCode();
    void Unlink();
    void Keep(bool here);

private:
    void Refresh();
};

// On the cloud save button: shown while this device is linked (the panel shows it), it hides
// itself whenever it is shown otherwise.
class CloudSaveButton : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
