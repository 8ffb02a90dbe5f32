// The scale an object is drawn and hit with: its own scale times every parent's.
#pragma once

#include "engine/core/Transform.h"

namespace engine {

inline Vec3 WorldScale(const Transform& t) {
    Vec3 s = t.localScale();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        const Vec3 ps = p->localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

}  // namespace engine
