// Draws the world's draw list (engine/render/WorldDrawList.h) with SDL: the camera's
// background, the sprites, then the line overlay. While the zoom changes sprites come in
// size steps; once it rests, at their exact pixel sizes, the settled ones from the world's
// layers (platform/sdl/WorldLayers.h).
#pragma once

#include "engine/render/WorldDrawList.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/WorldLayers.h"

namespace engine {
class Engine;
}  // namespace engine

namespace sdl {

class WorldRenderer {
public:
    WorldRenderer(SDL_Renderer* renderer, SpriteCache& sprites) : renderer_(renderer), sprites_(sprites), layers_(renderer) {}

    // Collect then Compose.
    void Draw(engine::Engine& engine, int width, int height);
    // Takes this frame's draw list (and its digest) from the engine.
    void Collect(engine::Engine& engine, int width, int height);
    // Draws the collected list into the back buffer.
    void Compose(int width, int height);

    const engine::WorldDrawList& list() const { return list_; }
    const WorldLayers& layers() const { return layers_; }
    size_t drawnLastFrame() const { return list_.sprites().size(); }

private:
    void DrawSprite(const engine::WorldSpriteDraw& d, int dx, int dy, Sizing sizing);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    engine::WorldDrawList list_;
    WorldLayers layers_;
};

}  // namespace sdl
