// Where a rectangle can stand nearest to where it wants to be, inside bounds and off others.
#pragma once

#include <optional>
#include <span>

#include "engine/core/Math.h"

namespace engine {

// The lower-left corner nearest to `wanted`'s that keeps the rectangle inside `bounds` and
// overlapping none of `blockers` (touching edges is fine); nothing when no such place exists.
std::optional<Vec2> NearestClearPlace(const Rect& wanted, const Rect& bounds, std::span<const Rect> blockers);

}  // namespace engine
