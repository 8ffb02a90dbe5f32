// The world drawn in layers with SDL (engine/render/WorldLayerPlan.h): chunk textures of what
// has settled, in the window's own pixel layout, and the changing sprites over them.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/WorldLayerPlan.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

class WorldLayers {
public:
    // Draw one sprite of the list, and the list's overlay, moved by (-dx, -dy) pixels into the
    // current target.
    using DrawSprite = std::function<void(const engine::WorldSpriteDraw&, int dx, int dy)>;
    using DrawOverlay = std::function<void(int dx, int dy)>;

    explicit WorldLayers(SDL_Renderer* renderer);
    ~WorldLayers();

    // Fills the whole width x height target with the list's background, sprites and overlay.
    void Draw(const engine::WorldDrawList& list, int width, int height, const DrawSprite& draw, const DrawOverlay& overlay);

    const engine::WorldLayerPlan& plan() const { return plan_; }

private:
    void DrawDirect(const engine::WorldDrawList& list, const DrawSprite& draw, const DrawOverlay& overlay);
    void Redraw(engine::WorldLayerPlan::Chunk& chunk, size_t index, const engine::WorldDrawList& list, const DrawSprite& draw,
                const DrawOverlay& overlay);
    void Clear(engine::Color background);

    SDL_Renderer* renderer_;
    Uint32 format_;
    bool targets_;  // the renderer can draw into textures
    engine::WorldLayerPlan plan_;
    std::vector<TexturePtr> textures_;  // by chunk
};

}  // namespace sdl
