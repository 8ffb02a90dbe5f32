// World positions through the parent chain.
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    const Vec3 p = parent_->position();
    // The direct parent's own scale stretches the offset: a parent at x 10 with scale 2 puts local
    // x 3 at 16.
    const Vec3 s = parent_->localScale_;
    return {p.x + localPosition_.x * s.x, p.y + localPosition_.y * s.y, p.z + localPosition_.z * s.z};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    const Vec3 base = parent_->position();
    const Vec3 s = parent_->localScale_;
    // On an axis with zero scale no offset can move the child, so the local value becomes 0 rather
    // than infinity or NaN.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localPosition_ = {div(p.x - base.x, s.x), div(p.y - base.y, s.y), div(p.z - base.z, s.z)};
}

void Transform::SetParent(Transform* parent) {
    if (parent == parent_ || parent == this) return;
    if (parent_) parent_->children_.erase(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Runs after both child lists and parent_ are updated, so the owner refreshes against the new
    // parent. The local position is kept, so the world position may change.
    owner_.RefreshActive();
}

}  // namespace engine
