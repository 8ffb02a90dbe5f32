// Draws the world through the main camera: the camera's background, the sprites it sees,
// then the line overlay on the camera (the build grid) when it is visible.
//
// Draw order: sorting order, then larger z first, then higher y first (a building lower on
// the screen stands in front of the one behind it), then the order sprites were enabled in.
// Only sprites overlapping the view are looked at after the registry's cull. While the zoom
// changes sprites come in size steps; once it rests, at their exact pixel sizes.
#pragma once

#include <vector>

#include "platform/sdl/SpriteCache.h"

namespace engine {
class Engine;
class SpriteRenderer;
}  // namespace engine

namespace sdl {

class WorldRenderer {
public:
    WorldRenderer(SDL_Renderer* renderer, SpriteCache& sprites) : renderer_(renderer), sprites_(sprites) {}

    void Draw(engine::Engine& engine, int width, int height);

    size_t drawnLastFrame() const { return items_.size(); }

private:
    struct Item {
        int order;
        float z, y;
        uint32_t rank;  // position in the registry's list
        engine::SpriteRenderer* sprite;
    };

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    std::vector<engine::SpriteRenderer*> visible_;
    std::vector<Item> items_;
    float lastPixelsPerUnit_ = 0;  // 0 before the first frame
};

}  // namespace sdl
