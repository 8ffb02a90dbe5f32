// Position, scale and the parent/child tree of a GameObject.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/CompactArray.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 position() const;  // world position (no rotation in this engine)
    void SetPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent);
    std::span<Transform* const> children() const { return children_.view(); }

private:
    friend class GameObject;
    GameObject& owner_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    CompactArray<Transform*, uint32_t> children_;  // in the order they were parented
};

}  // namespace engine
