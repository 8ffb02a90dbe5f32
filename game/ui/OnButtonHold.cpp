// Press-and-hold repeats: each repeat shortens the next interval by the minimum, down to it.
// Timed in real time, so a paused or sped-up game repeats at the pace of the finger.
#include "game/ui/OnButtonHold.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace game {
namespace {
float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }
}  // namespace

void OnButtonHold::Awake() {
    button = gameObject().GetComponent<engine::Button>();
    engine::Button* b = button.get();
    if (!b) return;
    b->onPress.AddListener(*this, [this] { OnPress(); });
    b->onHold.AddListener(*this, [this] { OnHold(); });
    b->onRelease.AddListener(*this, [this] { OnRelease(); });
}

void OnButtonHold::OnPress() {
    lastUpgrade = Now();
    stopped_ = false;
}

void OnButtonHold::OnHold() {
    const float now = Now();
    if (stopped_ || now < lastUpgrade + currentUpgradeInterval) return;
    if (canRepeat && !canRepeat()) {
        stopped_ = true;  // no wrong-action sound at every repeat of a hold that can buy no more
        return;
    }
    currentUpgradeInterval = std::max(minUpgradeInterval, currentUpgradeInterval - minUpgradeInterval);
    if (engine::Button* b = button.get()) b->onClick.Invoke();
    lastUpgrade = now;
}

void OnButtonHold::OnRelease() { currentUpgradeInterval = startUpgradeInterval; }

}  // namespace game
