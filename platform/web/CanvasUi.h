// Draws the UI model's draw list on the page's canvas over the world: plain rectangles,
// sprites (whole, fitted, or stretched with unscaled corners), filled bars through a clip,
// texts through the canvas, chart lines, pressed and dimmed buttons darkened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/web/SpriteNames.h"

namespace engine {
class Engine;
}

namespace web {

class CanvasUi {
public:
    explicit CanvasUi(SpriteNames& names) : names_(names) {}

    // Takes this frame's draw list from the engine, and its digest.
    void Collect(engine::Engine& engine);
    // Draws the collected list over the world.
    void Compose(int height);
    // Of what the collected list shows (engine/ui/UiDrawDigest.h).
    uint64_t digest() const { return digest_; }

private:
    struct Box {
        float x, y, w, h;  // canvas pixels, y down
    };
    void DrawImage(const engine::Image& image, const Box& box, const engine::UiDrawItem& item);
    void DrawText(const engine::Text& text, const Box& box, const engine::UiDrawItem& item);
    void DrawPolyline(const engine::Polyline& line, const Box& box, const engine::UiDrawItem& item);

    SpriteNames& names_;
    std::vector<engine::UiDrawItem> items_;
    std::vector<float> points_;  // reused every frame
    std::string language_;
    uint64_t digest_ = 0;
};

}  // namespace web
