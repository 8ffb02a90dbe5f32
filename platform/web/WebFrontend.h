// The browser's front end: the page's animation frames drive the game (a measured engine
// frame, drawn on the canvas in its render phase, then its queued sounds); the page's
// touches, mouse and keys go to the engine's input; a hidden page is the background.
// The canvas is drawn only when what it shows changed (the world's and the UI's draw-list
// digests): an untouched canvas costs the browser no paint. Frames come at every animation
// frame while the player's hand moves, 30 a second for motion alone, and 10 game steps a
// second with nothing to draw; input during a wait brings the next frame at once.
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

    // One frame; `nowMs` is the page's clock. How many milliseconds the page may wait before
    // the next one (0: the next animation frame).
    double Tick(double nowMs);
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
    // The render phase: draws the canvas only when it would show something else.
    void Draw(engine::Engine& engine);
    double NextWait(double nowMs, double startedMs) const;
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
    uint64_t shownDigest_ = 0;  // of what the canvas shows
    bool redrawAll_ = true;     // the canvas needs a full frame whatever the digests say
    bool drewFrame_ = false;    // the last frame drew
    double lastInputMs_ = -1e9;
};

}  // namespace web
