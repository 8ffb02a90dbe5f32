// Finger taps on the map, dispatched to ITapAble through a 2D ray cast.
#include "game/map/BrelTouchManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/map/ITapAble.h"

namespace game {

void BrelTouchManager::OnEnable() {
    subscription_ = engine().services().input->taps().Subscribe(
        [this](const engine::FingerTap& tap) { OnFingerTap(tap); });
}

void BrelTouchManager::OnDisable() { subscription_.Reset(); }

void BrelTouchManager::OnFingerTap(const engine::FingerTap& tap) {
    // A tap that touched the interface at either end belongs to the interface.
    if (tap.overUi || tap.startedOverUi) return;
    const engine::Vec2 origin{tap.worldRay.origin.x, tap.worldRay.origin.y};
    const engine::Vec2 direction{tap.worldRay.direction.x, tap.worldRay.direction.y};
    const engine::RaycastHit2D hit = engine().services().physics->Raycast(origin, direction);
    if (!hit) return;
    for (const auto& component : hit.collider->gameObject().components()) {
        if (auto* tappable = dynamic_cast<ITapAble*>(component.get())) {
            tappable->Tap();
            return;
        }
    }
}

}  // namespace game
