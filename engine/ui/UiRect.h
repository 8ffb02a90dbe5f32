// The rectangle of a UI element: anchors in the parent, pivot, size. The anchored position is
// the object's local position (x, y) and its local scale scales the rectangle about the pivot,
// so moves and scale tweens work on UI as on sprites.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // in the parent rectangle, 0..1
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // in this rectangle, 0..1
    Vec2 sizeDelta{100, 100};    // size beyond the anchor box (the size, when the anchors meet)
    float rotation = 0;          // degrees about the pivot, counter-clockwise; drawing only

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // The rectangle in canvas units, with every scale up to the canvas applied.
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    Canvas* canvas() const;  // the nearest canvas up the tree, or null
};

}  // namespace engine
