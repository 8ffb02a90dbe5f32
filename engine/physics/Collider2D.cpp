// Registration of colliders with the engine's Physics2D.
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/physics/Physics2D.h"

namespace engine {

// Enters the collider in Physics2D when enabled and takes it out when disabled. Changes that
// affect its indexing go through a Remove and Add pair.
Vec2 Collider2D::Centre() const { return transform().position().xy() + offset; }

void Collider2D::SetMoving(bool moving) {
    if (moving_ == moving) return;
    if (!registered_) {
        moving_ = moving;
        return;
    }
    Physics2D& physics = *engine().services().physics;
    physics.Remove(this);
    // The flag must change between the two calls, since Remove and Add each read it to choose the
    // list.
    moving_ = moving;
    physics.Add(this);
}

void Collider2D::Reindex() {
    if (!registered_) return;
    Physics2D& physics = *engine().services().physics;
    physics.Remove(this);
    physics.Add(this);
}

void Collider2D::OnEnable() { engine().services().physics->Add(this); }

void Collider2D::OnDisable() { engine().services().physics->Remove(this); }

}  // namespace engine
