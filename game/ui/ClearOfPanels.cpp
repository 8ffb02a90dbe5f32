// Hides a group of controls while a panel lies over it.
#include "game/ui/ClearOfPanels.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

// Keeps the target's active state opposite to whether something covers it. The panels' Show and
// Hide triggers and the frame's LateUpdate all lead to Refresh, which works the answer out anew
// from every panel and object, so the order in which panels open and close does not matter.
void ClearOfPanels::Awake() {
    for (const auto& panel : panels) {
        if (!panel) continue;
        for (const char* trigger : {"Show", "Hide"}) {
            // The callback is kept by the panel and may fire after this component is gone, so it
            // holds a Ref and tests it.
            panel->OnTrigger(trigger, [self = engine::Ref<ClearOfPanels>(this)] {
                if (self) self->Refresh();
            });
        }
    }
}

void ClearOfPanels::Refresh() {
    engine::GameObject* g = target.get();
    if (!g) return;
    bool covered = false;
    for (const auto& panel : panels) covered = covered || (panel && panel->panelShown());
    for (const auto& panel : objects) covered = covered || (panel && panel->activeInHierarchy());
    // True when the state is the wrong one: active while covered, or inactive while clear.
    // SetActive is thus called on a change alone.
    if (g->activeSelf() == covered) g->SetActive(!covered);
}

}  // namespace game
