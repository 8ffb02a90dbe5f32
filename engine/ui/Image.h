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
};

}  // namespace engine
