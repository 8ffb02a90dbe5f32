#include "game/ui/HandPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/ui/Text.h"

namespace game {
namespace {

// How deep inside the control the fingertip rests, as shares of its smaller side: deep enough
// that a tap on it lands, shallower where the control's words come close to its edge.
constexpr std::array<float, 3> kInsetShares{0.3f, 0.12f, 0.03f};
// Covering a neighbour's words counts this much against covering the target's own.
constexpr float kRatherWeight = 0.2f;
// Letters are about this wide and lines this tall, as shares of the font size.
constexpr float kLetterWidth = 0.56f, kLineHeight = 1.2f;

float Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

size_t Letters(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Left, centre or right (0, 0.5, 1) and bottom, middle or top of an alignment.
engine::Vec2 AlignShares(engine::TextAlign a) {
    const int i = static_cast<int>(a);
    return {0.5f * static_cast<float>(i % 3), 1 - 0.5f * static_cast<float>(i / 3)};
}

}  // namespace

engine::Rect HandBody(engine::Vec2 f, float rotation, float side, float tip) {
    switch (static_cast<int>(std::lround(rotation)) % 360) {
        case 90: return {f.x - (1 - tip) * side, f.y - side / 2, side, side};
        case 180: return {f.x - side / 2, f.y - (1 - tip) * side, side, side};
        case 270: return {f.x - tip * side, f.y - side / 2, side, side};
        default: return {f.x - side / 2, f.y - tip * side, side, side};
    }
}

HandPose PlaceHand(const engine::Rect& t, float side, float tip, const engine::Rect& safe,
                   std::span<const engine::Rect> keepClear, std::span<const engine::Rect> rather) {
    const float cx = t.x + t.width / 2, cy = t.y + t.height / 2;
    const bool low = cy < safe.y + safe.height / 2, leftHalf = cx < safe.x + safe.width / 2;
    HandPose best{};
    float bestCover = -1;
    for (const float share : kInsetShares) {
        const float inset = share * std::min(t.width, t.height);
        const HandPose above{{cx, t.y + t.height - inset}, 0, {}}, below{{cx, t.y + inset}, 180, {}};
        const HandPose left{{t.x + inset, cy}, 90, {}}, right{{t.x + t.width - inset, cy}, 270, {}};
        for (HandPose pose : {low ? above : below, leftHalf ? right : left, leftHalf ? left : right, low ? below : above}) {
            pose.body = HandBody(pose.fingertip, pose.rotation, side, tip);
            float cover = 0;
            for (const engine::Rect& r : keepClear) cover += Overlap(pose.body, r);
            for (const engine::Rect& r : rather) cover += kRatherWeight * Overlap(pose.body, r);
            if (!Inside(pose.body, safe)) cover += side * side;
            if (cover == 0) return pose;
            if (bestCover < 0 || cover < bestCover) best = pose, bestCover = cover;
        }
    }
    return best;
}

engine::Rect TextInk(const engine::Text& text, const engine::Rect& r, float pixelsPerUnit) {
    const float size = text.fontSize * pixelsPerUnit;
    const float oneLine = static_cast<float>(Letters(text.drawnText())) * kLetterWidth * size;
    const float lines = r.width > 0 ? std::max(1.0f, std::ceil(oneLine / r.width)) : 1;
    const float w = std::min(r.width, oneLine), h = std::min(r.height, lines * kLineHeight * size);
    const engine::Vec2 a = AlignShares(text.alignment);
    return {r.x + (r.width - w) * a.x, r.y + (r.height - h) * a.y, w, h};
}

}  // namespace game
