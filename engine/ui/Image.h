// A UI picture: sprite name, tint, and a fill amount for bars.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical };

class Image : public Graphic {
public:
    std::string sprite;                  // empty draws a plain rectangle of `color`
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;                // 0..1, from the left (Horizontal) or bottom (Vertical)
    bool preserveAspect = false;

    void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }

    // Whether the fill hides part of the picture, and the part of a drawn box (y down, as a
    // front end draws) that it shows: a share from the left, or from the bottom.
    bool PartlyFilled() const { return fillMethod != FillMethod::None && fillAmount < 1; }
    Rect FilledPart(Rect box) const {
        if (fillMethod == FillMethod::Horizontal) box.width *= fillAmount;
        if (fillMethod == FillMethod::Vertical) {
            box.y += box.height * (1 - fillAmount);
            box.height *= fillAmount;
        }
        return box;
    }
};

}  // namespace engine
