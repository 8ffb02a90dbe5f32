// The size of the screen in pixels, set by the front end (window size or the sim's fixed size),
// with the edges the system's bars and cut-outs take and the pixels of one point (a CSS pixel).
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// Pixels at each edge that the status bar, a notch or the gesture bar lie over.
struct Insets {
    float top = 0, bottom = 0, left = 0, right = 0;
    constexpr bool operator==(const Insets&) const = default;
};

struct Screen {
    int width = 1080;
    int height = 1920;
    Insets insets{};
    // Pixels per point: the browser's device pixel ratio; 1 in the window and the sim.
    float pixelsPerPoint = 1;

    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
    // Where controls and texts may stand (origin bottom-left); the map draws under the whole screen.
    Rect SafeRect() const {
        const float w = std::max(1.0f, static_cast<float>(width) - insets.left - insets.right);
        const float h = std::max(1.0f, static_cast<float>(height) - insets.top - insets.bottom);
        return {insets.left, insets.bottom, w, h};
    }
};

}  // namespace engine
