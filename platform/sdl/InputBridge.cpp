// SDL mouse, wheel, gesture and key events to engine input, in screen pixels with y up.
#include "platform/sdl/InputBridge.h"

#include <cmath>

#include "engine/input/Input.h"

namespace sdl {

namespace {

// How strongly a trackpad pinch zooms: SDL reports the change of finger distance as a share
// of the pad's size.
constexpr float kPinchGain = 3.0f;

}  // namespace

InputBridge::Point InputBridge::ToScreen(int x, int y) const {
    return {static_cast<float>(x) * pixelScale_, static_cast<float>(outputHeight_) - static_cast<float>(y) * pixelScale_};
}

bool InputBridge::Feed(const SDL_Event& e, engine::Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            if (fingerDown_) return true;
            fingerDown_ = true;
            {
                const Point p = ToScreen(e.button.x, e.button.y);
                input.PointerDown(0, {p.x, p.y});
            }
            return true;
        case SDL_MOUSEMOTION: {
            mouseX_ = e.motion.x;
            mouseY_ = e.motion.y;
            if (!fingerDown_) return true;
            const Point p = ToScreen(e.motion.x, e.motion.y);
            input.PointerMove(0, {p.x, p.y});
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT || !fingerDown_) return false;
            fingerDown_ = false;
            const Point p = ToScreen(e.button.x, e.button.y);
            input.PointerUp(0, {p.x, p.y});
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const Point p = ToScreen(mouseX_, mouseY_);
            input.Wheel(e.wheel.preciseY, {p.x, p.y});
            return true;
        }
        case SDL_MULTIGESTURE: {
            if (e.mgesture.numFingers != 2 || e.mgesture.dDist == 0) return true;
            const Point p = ToScreen(mouseX_, mouseY_);
            input.Pinch(std::exp(e.mgesture.dDist * kPinchGain), {p.x, p.y});
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) return true;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK) {
                input.KeyDown(engine::Key::Back);
            }
            return true;
        default: return false;
    }
}

void InputBridge::Cancel(engine::Input& input) {
    if (!fingerDown_) return;
    fingerDown_ = false;
    input.PointerCancel(0);
}

}  // namespace sdl
