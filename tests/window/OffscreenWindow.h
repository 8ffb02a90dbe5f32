// The off-screen 540 × 960 window the drawing tests open, with the software renderer, so they
// run without a display or a GPU.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/sdl/Window.h"

namespace windowtest {

// Null, with `error` saying why, where no off-screen window opens (the test then skips).
inline std::unique_ptr<sdl::Window> OpenOffscreenWindow(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    sdl::WindowOptions options;
    options.size = {540, 960};
    return sdl::Window::Open(options, error);
}

}  // namespace windowtest
