// Canvas scaling and registration with the UI system.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Converts between screen pixels and canvas units using the screen's safe area and one scale
// factor. Nothing is cached: size and both conversions read the area and factor afresh, so they
// follow a resize. Enabling and disabling add and remove the canvas in the UI system.
Rect Canvas::screenArea() const { return engine().services().screen->SafeRect(); }

float Canvas::scaleFactor() const {
    const Rect s = screenArea();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.width <= 0 || s.height <= 0) return 1;
    const float logW = std::log2(s.width / referenceResolution.x);
    const float logH = std::log2(s.height / referenceResolution.y);
    // With a 1080x1920 reference on a 2160x1920 area, logW is 1 and logH 0: a match of 0.5 scales
    // by about 1.41, fitReference by 1.
    const float m = fitReference ? (logH < logW ? 1.0f : 0.0f) : std::fmin(1.0f, std::fmax(0.0f, matchWidthOrHeight));
    const float k = std::exp2(logW + (logH - logW) * m);
    return maxScaleFactor > 0 ? std::fmin(k, maxScaleFactor) : k;
}

Vec2 Canvas::size() const {
    const Rect s = screenArea();
    const float k = scaleFactor();
    return {s.width / k, s.height / k};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const Rect s = screenArea();
    return Vec2{screen.x - s.x, screen.y - s.y} * (1.0f / scaleFactor());
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    const Rect s = screenArea();
    return canvas * scaleFactor() + Vec2{s.x, s.y};
}

void Canvas::OnEnable() { engine().services().ui->AddCanvas(this); }

void Canvas::OnDisable() { engine().services().ui->RemoveCanvas(this); }

}  // namespace engine
