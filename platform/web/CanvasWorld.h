// Draws the world's draw list on the page's canvas: the camera's background, the sprites
// (in size steps while the zoom changes, at their exact sizes once it rests), the overlay.
// While the view rests, what has settled is kept in a canvas per chunk of the screen and only
// the changing sprites are drawn over them (engine/render/WorldLayerPlan.h).
#pragma once

#include "engine/render/WorldDrawList.h"
#include "engine/render/WorldLayerPlan.h"
#include "platform/web/SpriteNames.h"

namespace engine {
class Engine;
}

namespace web {

class CanvasWorld {
public:
    explicit CanvasWorld(SpriteNames& names) : names_(names) {}

    // Takes this frame's draw list (and its digest) from the engine.
    void Collect(engine::Engine& engine, int width, int height);
    // Draws the collected list on the canvas.
    void Compose(int width, int height);
    const engine::WorldDrawList& list() const { return list_; }
    size_t drawnLastFrame() const { return list_.sprites().size(); }

private:
    void DrawDirect();
    // Moved by (-dx, -dy) pixels, for a chunk's canvas.
    void DrawSprite(const engine::WorldSpriteDraw& d, int exact, int dx, int dy);
    void DrawOverlay(int dx, int dy);

    SpriteNames& names_;
    engine::WorldDrawList list_;
    engine::WorldLayerPlan plan_;
};

}  // namespace web
