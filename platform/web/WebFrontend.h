// The browser's front end: the page's animation frames drive the game (a measured engine
// frame, drawn on the canvas in its render phase, then its queued sounds); the page's
// touches, mouse and keys go to the engine's input; a hidden page is the background.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameLoop.h"
#include "platform/web/CanvasUi.h"
#include "platform/web/CanvasWorld.h"
#include "platform/web/SpriteNames.h"
#include "platform/web/WebAudio.h"

namespace web {

enum class PointerEvent { Down = 0, Move = 1, Up = 2, Cancel = 3 };

// How long frames take (the game's frame and its drawing), over the last second or so.
struct FrameTimes {
    double meanMs = 0, worstMs = 0;
    int frames = 0;
};

class WebFrontend {
public:
    explicit WebFrontend(engine::GameLoop loop) : loop_(std::move(loop)) {}

    // One animation frame; `nowMs` is the page's clock.
    void Tick(double nowMs);
    // Positions in canvas pixels, y down.
    void Pointer(PointerEvent kind, int finger, float x, float y);
    void Wheel(float notches, float x, float y);
    // A key by its browser name ("Escape", "b", "+" …); the back gesture comes as "Escape".
    void Key(const std::string& name);
    // The page was hidden (true) or shown again (false).
    void Background(bool hidden);

    const FrameTimes& frameTimes() const { return shown_; }
    bool paused() const { return paused_; }

private:
    void Attach(engine::Engine& engine);
    void Draw(engine::Engine& engine);
    void Measure(double ms);

    engine::GameLoop loop_;
    SpriteNames names_;
    CanvasWorld world_{names_};
    CanvasUi ui_{names_};
    WebAudio audio_;
    engine::Engine* attached_ = nullptr;
    double lastMs_ = -1;
    bool paused_ = false;
    bool firstShown_ = false;
    int height_ = 0;
    FrameTimes gathering_, shown_;
};

}  // namespace web
