// The root of a UI tree: a reference resolution scaled to the screen as a canvas scaler does.
//
// Canvas space has its origin at the bottom-left of the screen's safe area (clear of the status
// bar, a notch and the gesture bar), x right, y up, in reference units; one unit is
// scaleFactor() screen pixels. The canvas covers the safe area only: every control and text
// stays clear of the system's bars, while the map still draws under the whole screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    // 0 = scale by width, 1 = scale by height, between = blend (in log space).
    float matchWidthOrHeight = 0.5f;
    // Fit: the whole reference rectangle stays on screen at any window shape (the smaller of the
    // width and height scales, matchWidthOrHeight unused), so a wide window centres it in spare room.
    bool fitReference = false;
    // The largest scale factor, 0 for none: a large window keeps the interface at this size.
    float maxScaleFactor = 0;
    int sortingOrder = 0;  // canvases with a higher order draw and take touches on top

    float scaleFactor() const;
    Vec2 size() const;  // canvas size in canvas units (the safe area divided by the scale factor)
    // The screen rectangle the canvas covers, in pixels: the screen's safe area.
    Rect screenArea() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    uint64_t order() const { return order_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    uint64_t order_ = 0;  // enable order, the tie break between equal sorting orders
};

}  // namespace engine
