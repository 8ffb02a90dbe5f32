// Draws the world's draw list on the page's canvas: the camera's background, the sprites
// (in size steps while the zoom changes, at their exact sizes once it rests), the overlay.
#pragma once

#include "engine/render/WorldDrawList.h"
#include "platform/web/SpriteNames.h"

namespace engine {
class Engine;
}

namespace web {

class CanvasWorld {
public:
    explicit CanvasWorld(SpriteNames& names) : names_(names) {}

    void Draw(engine::Engine& engine, int width, int height);
    size_t drawnLastFrame() const { return list_.sprites().size(); }

private:
    SpriteNames& names_;
    engine::WorldDrawList list_;
};

}  // namespace web
