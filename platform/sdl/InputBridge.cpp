// SDL mouse, wheel, gesture and key events to engine input, in screen pixels with y up.
#include "platform/sdl/InputBridge.h"

#include <cmath>
#include <optional>

#include "engine/input/Input.h"

namespace sdl {

namespace {

// How strongly a trackpad pinch zooms: SDL reports the change of finger distance as a share
// of the pad's size.
constexpr float kPinchGain = 3.0f;

// The keys the game knows; what each does is the game's business.
std::optional<engine::Key> KeyOf(SDL_Keycode sym) {
    using engine::Key;
    // Keys outside this list give no value; Feed then sends nothing to the game but still counts
    // the event as handled.
    switch (sym) {
        case SDLK_ESCAPE: case SDLK_BACKSPACE: case SDLK_AC_BACK: return Key::Back;
        case SDLK_b: return Key::Build;
        case SDLK_d: return Key::Delete;
        case SDLK_u: return Key::Upgrades;
        case SDLK_r: return Key::Research;
        case SDLK_s: return Key::Sell;
        case SDLK_m: return Key::Mute;
        case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: return Key::ZoomIn;
        case SDLK_MINUS: case SDLK_KP_MINUS: return Key::ZoomOut;
        default: return std::nullopt;
    }
}

}  // namespace

// Scales to pixels, then flips y. With scale 2 and height 1440, window point (100, 50) becomes
// (200, 1340). SetGeometry must have supplied both values.
InputBridge::Point InputBridge::ToScreen(int x, int y) const {
    return {static_cast<float>(x) * pixelScale_, static_cast<float>(outputHeight_) - static_cast<float>(y) * pixelScale_};
}

bool InputBridge::Feed(const SDL_Event& e, engine::Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            // A second press without a release is swallowed, so PointerDown is not sent twice for
            // one finger.
            if (fingerDown_) return true;
            fingerDown_ = true;
            {
                const Point p = ToScreen(e.button.x, e.button.y);
                input.PointerDown(0, {p.x, p.y});
            }
            return true;
        case SDL_MOUSEMOTION: {
            // Remembered even with no button held, because wheel and pinch events below are placed
            // at the last mouse position.
            mouseX_ = e.motion.x;
            mouseY_ = e.motion.y;
            if (!fingerDown_) return true;
            const Point p = ToScreen(e.motion.x, e.motion.y);
            input.PointerMove(0, {p.x, p.y});
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            // After Cancel the late release ends here, so a press is closed by either PointerUp or
            // PointerCancel, not both.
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
            // The exponential keeps the factor positive and makes opposite pinches undo each
            // other: a change of 0.1 gives about 1.35, and -0.1 gives about 0.74.
            input.Pinch(std::exp(e.mgesture.dDist * kPinchGain), {p.x, p.y});
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) return true;
            if (const std::optional<engine::Key> key = KeyOf(e.key.keysym.sym)) input.KeyDown(*key);
            return true;
        default: return false;
    }
}

// Does nothing without a held finger. Clearing fingerDown_ also stops later motion from being sent
// as a drag.
void InputBridge::Cancel(engine::Input& input) {
    if (!fingerDown_) return;
    fingerDown_ = false;
    input.PointerCancel(0);
}

}  // namespace sdl
