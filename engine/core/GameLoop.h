// How a front end (the desktop window, the browser page) drives the game: the current engine
// (a restart may replace it), one frame of measured real time, and going to / coming back
// from the background.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Engine;

struct GameLoop {
    std::function<Engine&()> engine;
    std::function<void(int64_t realNanos)> frame;
    std::function<void(bool paused)> pause;
    std::function<bool()> quitRequested;  // optional: the game asked to close
    // Optional: asked when the player closes the front end (the window); false keeps the game,
    // which has said why.
    std::function<bool()> mayClose;
};

}  // namespace engine
