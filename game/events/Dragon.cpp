// Each tap runs its own show-and-hide, so the first routine to end hides the panel.
#include "game/events/Dragon.h"

#include "engine/core/GameObject.h"

namespace game {

void Dragon::Start() {
    if (engine::GameObject* panel = noNewOfferPanel.get()) panel->SetActive(false);
}

void Dragon::Tap() { StartRoutine(ShowPanel()); }

engine::Routine Dragon::ShowPanel() {
    noOfferPanelOpen_ = true;
    if (engine::GameObject* panel = noNewOfferPanel.get()) panel->SetActive(true);
    co_await engine::Wait(kPanelSeconds);
    if (engine::GameObject* panel = noNewOfferPanel.get()) panel->SetActive(false);
    noOfferPanelOpen_ = false;
}

}  // namespace game
