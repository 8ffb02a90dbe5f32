// The cloud save panel and button.
#include "game/ui/CloudSavePanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/ui/GUI.h"

namespace game {

void CloudSavePanel::Awake() {
    Instance = this;
    anim = gameObject().GetComponent<engine::Animator>();
}

void CloudSavePanel::OnDestroy() {
    // Leaves Instance alone if another panel has since taken it over in its own Awake.
    if (Instance.get() == this) Instance = nullptr;
}

engine::Routine CloudSavePanel::ShowCloudSavePanel() {
    for (;;) {
        // Looked up again on each round, since the GUI may go away during the wait; without one
        // the panel shows at once.
        const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
        if (!gui || !gui->SomePanelOpen()) break;
        co_await engine::Wait(kRetryDelay);
    }
    // Stays set until HideCloudSavePanel clears it, whether or not there is an animator to
    // trigger.
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->crossPromoOpen = true;
    if (engine::Animator* a = anim.get()) a->SetTrigger("Show");
}

void CloudSavePanel::HideCloudSavePanel() {
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->crossPromoOpen = false;
    if (engine::Animator* a = anim.get()) a->SetTrigger("Hide");
}

void CloudSaveButton::OnEnable() { gameObject().SetActive(false); }

}  // namespace game
