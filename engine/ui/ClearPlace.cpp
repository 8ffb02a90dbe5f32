// The nearest clear place: each coordinate of the best corner is either the wanted one or lies
// against an edge (of the bounds or of a blocker), so those are the only places to try.
#include "engine/ui/ClearPlace.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Less than half a pixel of overlap is rounding, not cover.
constexpr float kSlack = 0.5f;

bool Overlap(float a, float aSize, float b, float bSize) {
    return std::min(a + aSize, b + bSize) - std::max(a, b) > kSlack;
}

bool Covers(const Rect& a, const Rect& b) {
    return a.x <= b.x && a.y <= b.y && a.x + a.width >= b.x + b.width && a.y + a.height >= b.y + b.height;
}

// A blocker inside another one adds no place and no cover: dropping it keeps the search small
// when a panel holds many buttons.
std::vector<Rect> Outermost(std::span<const Rect> blockers) {
    std::vector<Rect> out;
    for (size_t i = 0; i < blockers.size(); ++i) {
        bool inner = false;
        for (size_t j = 0; j < blockers.size() && !inner; ++j) {
            // Of two equal rectangles the first one stays.
            inner = j != i && Covers(blockers[j], blockers[i]) && (!Covers(blockers[i], blockers[j]) || j < i);
        }
        if (!inner) out.push_back(blockers[i]);
    }
    return out;
}

// The places one coordinate may take: the wanted one, and against every edge, within [lo, hi].
std::vector<float> Stops(float wanted, float size, float lo, float hi, const std::vector<Rect>& blockers,
                         float Rect::*at, float Rect::*extent) {
    std::vector<float> out{std::clamp(wanted, lo, hi), lo, hi};
    for (const Rect& b : blockers) {
        for (const float s : {b.*at - size, b.*at + b.*extent}) {
            if (s >= lo && s <= hi) out.push_back(s);
        }
    }
    return out;
}

}  // namespace

std::optional<Vec2> NearestClearPlace(const Rect& wanted, const Rect& bounds, std::span<const Rect> blockers) {
    const float maxX = bounds.x + bounds.width - wanted.width;
    const float maxY = bounds.y + bounds.height - wanted.height;
    if (maxX < bounds.x || maxY < bounds.y) return std::nullopt;
    const std::vector<Rect> outer = Outermost(blockers);
    const std::vector<float> xs = Stops(wanted.x, wanted.width, bounds.x, maxX, outer, &Rect::x, &Rect::width);
    const std::vector<float> ys = Stops(wanted.y, wanted.height, bounds.y, maxY, outer, &Rect::y, &Rect::height);
    std::optional<Vec2> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const float x : xs) {
        for (const float y : ys) {
            const float d = (x - wanted.x) * (x - wanted.x) + (y - wanted.y) * (y - wanted.y);
            if (d >= bestDistance) continue;
            const bool clear = std::none_of(outer.begin(), outer.end(), [&](const Rect& b) {
                return Overlap(x, wanted.width, b.x, b.width) && Overlap(y, wanted.height, b.y, b.height);
            });
            if (!clear) continue;
            best = Vec2{x, y};
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace engine
