// Draws the world's draw list (engine/render/WorldDrawList.h) with SDL: the camera's
// background, the sprites, then the line overlay. While the zoom changes sprites come in
// size steps; once it rests, at their exact pixel sizes.
#pragma once

#include "engine/render/WorldDrawList.h"
#include "platform/sdl/SpriteCache.h"

namespace engine {
class Engine;
}  // namespace engine

namespace sdl {

class WorldRenderer {
public:
    WorldRenderer(SDL_Renderer* renderer, SpriteCache& sprites) : renderer_(renderer), sprites_(sprites) {}

    void Draw(engine::Engine& engine, int width, int height);

    size_t drawnLastFrame() const { return list_.sprites().size(); }

private:
    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    engine::WorldDrawList list_;
};

}  // namespace sdl
