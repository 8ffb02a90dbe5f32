// The page's frame loop, input and background handling.
#include "platform/web/WebFrontend.h"

#include <algorithm>
#include <optional>

#include <emscripten.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "platform/web/PageCalls.h"

namespace web {

namespace {

// A frame longer than this (a stall, a tab coming back) counts as this long.
constexpr double kMaxFrameMs = 250;
// The pace of frames once the hand has rested this long: motion alone, and nothing to draw.
constexpr double kHandRestMs = 500;
constexpr double kMotionFrameMs = 1000.0 / 30;
constexpr double kIdleStepMs = 100;
// Measure publishes after this many frames, about one second at 60 frames a second.
constexpr int kFramesPerReport = 60;

// Letters are matched in both cases because the browser's name changes with Shift or Caps Lock.
// Names not listed give nullopt, and Key drops them.
std::optional<engine::Key> KeyOf(const std::string& name) {
    using engine::Key;
    if (name == "Escape" || name == "Backspace" || name == "BrowserBack") return Key::Back;
    if (name == "b" || name == "B") return Key::Build;
    if (name == "d" || name == "D") return Key::Delete;
    if (name == "u" || name == "U") return Key::Upgrades;
    if (name == "r" || name == "R") return Key::Research;
    if (name == "s" || name == "S") return Key::Sell;
    if (name == "m" || name == "M") return Key::Mute;
    if (name == "+" || name == "=") return Key::ZoomIn;
    if (name == "-") return Key::ZoomOut;
    return std::nullopt;
}

}  // namespace

void WebFrontend::Attach(engine::Engine& engine) {
    const int w = vm_canvas_width(), h = vm_canvas_height();
    engine::Screen& screen = *engine.services().screen;
    screen.width = w;
    screen.height = h;
    screen.insets = {.top = vm_inset(0), .bottom = vm_inset(2), .left = vm_inset(3), .right = vm_inset(1)};
    screen.pixelsPerPoint = vm_pixel_ratio();
    height_ = h;
    // A restart builds a new engine (perhaps at the old address): it has no render hook yet.
    if (attached_ == &engine && engine.onRender) return;
    attached_ = &engine;
    engine.onRender = [this, &engine] { Draw(engine); };
    redrawAll_ = true;
}

void WebFrontend::Draw(engine::Engine& engine) {
    const int w = vm_canvas_width(), h = vm_canvas_height();
    world_.Collect(engine, w, h);
    ui_.Collect(engine);
    const uint64_t shown = engine::MixDigest(engine::MixDigest(world_.list().digest(), ui_.digest()),
                                             static_cast<uint64_t>(static_cast<uint32_t>(w)) << 32 | static_cast<uint32_t>(h));
    drewFrame_ = redrawAll_ || shown != shownDigest_;
    if (!drewFrame_) return;
    world_.Compose(w, h);
    ui_.Compose(h);
    shownDigest_ = shown;
    // A picture or a face that was not ready yet: the next frame draws it all again.
    redrawAll_ = vm_missed() != 0;
}

double WebFrontend::NextWait(double nowMs, double startedMs) const {
    if (nowMs - lastInputMs_ < kHandRestMs) return 0;
    const double period = drewFrame_ ? kMotionFrameMs : kIdleStepMs;
    return std::max(0.0, period - (emscripten_get_now() - startedMs));
}

double WebFrontend::Tick(double nowMs) {
    if (paused_ || (loop_.quitRequested && loop_.quitRequested())) return kIdleStepMs;
    engine::Engine& engine = loop_.engine();
    Attach(engine);
    const double delta = lastMs_ < 0 ? 0 : std::min(nowMs - lastMs_, kMaxFrameMs);
    lastMs_ = nowMs;
    const double started = emscripten_get_now();
    loop_.frame(static_cast<int64_t>(delta * 1e6));
    audio_.PlayQueued(*loop_.engine().services().audio);
    Measure(emscripten_get_now() - started);
    if (!firstShown_) {
        firstShown_ = true;
        vm_first_frame();
    }
    if (loop_.quitRequested && loop_.quitRequested()) {
        Background(true);  // the game saves on the way out
        vm_leave();
    }
    return NextWait(nowMs, started);
}

// meanMs holds a sum until the batch is full: 60 frames totalling 300 ms are shown as a mean of 5.
// Readers of frameTimes see the last full batch, not the one being gathered.
void WebFrontend::Measure(double ms) {
    gathering_.meanMs += ms;
    gathering_.worstMs = std::max(gathering_.worstMs, ms);
    if (++gathering_.frames < kFramesPerReport) return;
    gathering_.meanMs /= gathering_.frames;
    shown_ = gathering_;
    gathering_ = {};
}

void WebFrontend::Pointer(PointerEvent kind, int finger, float x, float y) {
    lastInputMs_ = emscripten_get_now();
    engine::Input& input = *loop_.engine().services().input;
    const engine::Vec2 at{x, static_cast<float>(height_) - y};
    switch (kind) {
        case PointerEvent::Down: input.PointerDown(finger, at); break;
        case PointerEvent::Move: input.PointerMove(finger, at); break;
        case PointerEvent::Up: input.PointerUp(finger, at); break;
        case PointerEvent::Cancel: input.PointerCancel(finger); break;
    }
}

void WebFrontend::Wheel(float notches, float x, float y) {
    lastInputMs_ = emscripten_get_now();
    loop_.engine().services().input->Wheel(notches, {x, static_cast<float>(height_) - y});
}

void WebFrontend::Key(const std::string& name) {
    lastInputMs_ = emscripten_get_now();
    if (const std::optional<engine::Key> key = KeyOf(name)) loop_.engine().services().input->KeyDown(*key);
}

void WebFrontend::Background(bool hidden) {
    if (hidden == paused_) return;
    paused_ = hidden;
    loop_.pause(hidden);
    // Coming back: the time away is the game's business, not one long frame.
    lastMs_ = -1;
    redrawAll_ = true;
}

}  // namespace web
