// UI drawing through the page: model rectangles (y up) to canvas pixels (y down).
#include "platform/web/CanvasUi.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextDirection.h"
#include "engine/ui/UiDrawDigest.h"
#include "engine/ui/UiRect.h"
#include "platform/web/ColorBytes.h"
#include "platform/web/PageCalls.h"

namespace web {

namespace {

// Stretched pictures keep this share of their shorter side unscaled at each corner (the
// rounded corners of buttons, panels and bars), as on the desktop.
constexpr float kCornerShare = 0.28f;

enum SpriteMode { kWhole = 0, kFitted = 1, kStretched = 2 };

}  // namespace

void CanvasUi::Collect(engine::Engine& engine) {
    engine::Services& services = engine.services();
    language_ = services.localization ? services.localization->CurrentLanguageCode() : std::string("en");
    services.ui->CollectDrawList(items_);
    digest_ = engine::UiDrawDigest(items_, language_);
}

void CanvasUi::Compose(int height) {
    for (const engine::UiDrawItem& item : items_) {
        const engine::Rect& r = item.screenRect;
        const Box box{r.x, static_cast<float>(height) - (r.y + r.height), r.width, r.height};
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            DrawImage(*image, box, item);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            DrawText(*text, box, item);
        } else if (const auto* line = dynamic_cast<const engine::Polyline*>(item.graphic)) {
            DrawPolyline(*line, box, item);
        }
    }
}

void CanvasUi::DrawImage(const engine::Image& image, const Box& box, const engine::UiDrawItem& item) {
    if (box.w < 0.5f || box.h < 0.5f) return;
    const float tint = item.Tint();
    const float alpha = item.alpha;
    const engine::Color c = image.color;
    const int r = Byte(c.r * tint), g = Byte(c.g * tint), b = Byte(c.b * tint), a = Byte(c.a * alpha);
    const engine::Rect shown = image.FilledPart({box.x, box.y, box.w, box.h});
    if (shown.width < 0.5f || shown.height < 0.5f) return;
    const bool clipped = image.PartlyFilled();
    if (clipped) vm_clip(std::floor(shown.x), std::floor(shown.y), std::ceil(shown.width), std::ceil(shown.height));
    if (image.sprite.empty()) {
        vm_rect(box.x, box.y, box.w, box.h, r, g, b, a);
    } else {
        const float aspect = box.w / box.h;
        const bool stretched = !image.preserveAspect && item.rotation == 0 && (aspect > 1.2f || aspect < 1 / 1.2f);
        const int mode = stretched ? kStretched : image.preserveAspect ? kFitted : kWhole;
        const engine::Vec2 pivot = item.rect ? item.rect->pivot : engine::Vec2{0.5f, 0.5f};
        // The model turns counter-clockwise with y up; on the canvas that is a negative angle.
        vm_sprite(names_.Id(image.sprite), box.x, box.y, box.w, box.h, mode, 1, r, g, b, a, 0, -item.rotation,
                  pivot.x * box.w, (1 - pivot.y) * box.h, std::min(box.w, box.h) * kCornerShare);
    }
    if (clipped) vm_unclip();
}

void CanvasUi::DrawText(const engine::Text& text, const Box& box, const engine::UiDrawItem& item) {
    const std::string& drawn = text.drawnText();
    if (drawn.empty() || box.w < 1) return;
    const float px = std::max(6.0f, std::round(text.fontSize * item.PixelsPerUnit()));
    const engine::TextAlign alignment = engine::DrawnAlignment(text);
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const engine::Color c = item.LetterColor();
    // Light letters get a soft drop shadow so they read on bright art, unless their look is plain.
    const bool shadow = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.55f && text.material.find("Plain") == std::string::npos;
    vm_text(drawn.c_str(), text.font.c_str(), language_.c_str(), box.x, box.y, box.w, box.h, px, column, row, Byte(c.r),
            Byte(c.g), Byte(c.b), Byte(c.a), shadow ? 1 : 0);
}

void CanvasUi::DrawPolyline(const engine::Polyline& line, const Box& box, const engine::UiDrawItem& item) {
    if (line.points.size() < 2) return;
    // Points are fractions of the box with y up; the canvas's y grows down.
    points_.clear();
    for (const engine::Vec2 p : line.points) {
        points_.push_back(box.x + p.x * box.w);
        points_.push_back(box.y + (1 - p.y) * box.h);
    }
    const engine::Color c = line.color;
    vm_polyline(points_.data(), static_cast<int>(line.points.size()), std::max(1.0f, line.thickness * item.PixelsPerUnit()),
                Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * item.alpha));
}

}  // namespace web
