// Turns SDL events into the engine's raw pointer events: the left mouse button is finger 0,
// the wheel and two-finger trackpad pinches zoom, Escape and Backspace are the back key.
#pragma once

#include <SDL.h>

namespace engine {
class Input;
}

namespace sdl {

class InputBridge {
public:
    // pixelScale: renderer pixels per window coordinate (HiDPI); outputHeight in pixels.
    void SetGeometry(float pixelScale, int outputHeight) {
        pixelScale_ = pixelScale;
        outputHeight_ = outputHeight;
    }
    // Feeds one event to `input`; true if it was an input event.
    bool Feed(const SDL_Event& event, engine::Input& input);
    // The window lost the pointer (focus gone): a held finger is cancelled.
    void Cancel(engine::Input& input);

private:
    struct Point {
        float x, y;
    };
    Point ToScreen(int x, int y) const;

    float pixelScale_ = 1;
    int outputHeight_ = 0;
    bool fingerDown_ = false;
    int mouseX_ = 0, mouseY_ = 0;
};

}  // namespace sdl
