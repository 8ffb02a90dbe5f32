// Where the guide's hand stands when it points at a control: touching the control from the side
// that leaves its words (and the other words asked to stay clear) readable, inside the safe area.
#pragma once

#include <span>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct HandPose {
    engine::Vec2 fingertip;
    float rotation = 0;  // degrees counter-clockwise: 0 hangs the hand above its fingertip
    engine::Rect body;   // the picture's screen rectangle once turned
};

// The hand's picture on screen when its fingertip (bottom middle, `fingertipShare` of its side up)
// is at `fingertip` and it is turned by a multiple of 90 degrees.
engine::Rect HandBody(engine::Vec2 fingertip, float rotation, float side, float fingertipShare);

// The first pose, in order of preference (towards the screen's middle first), whose picture lies
// inside `safe` and covers none of `keepClear` nor of `rather` (the neighbours' words); else
// the one covering least, `rather` counting for less.
HandPose PlaceHand(const engine::Rect& target, float side, float fingertipShare, const engine::Rect& safe,
                   std::span<const engine::Rect> keepClear, std::span<const engine::Rect> rather);

// Where a text's letters stand, estimated from its length, size and alignment: its rectangle is
// usually wider than its words.
engine::Rect TextInk(const engine::Text& text, const engine::Rect& screenRect, float pixelsPerUnit);

}  // namespace game
