// The window's frame loop, background/foreground handling, screenshots and the layout print.
#include "platform/sdl/Frontend.h"

#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "platform/os/Memory.h"

namespace sdl {

namespace {

// A frame longer than this (a stall, a breakpoint) counts as this long.
constexpr int64_t kMaxFrameNanos = 250'000'000;
// Frames follow the player's hand at 60 a second; once it has rested this long, motion alone
// (rotors, smoke) is drawn at 30 a second, and with nothing to draw the game steps at 10.
constexpr int64_t kFrameNanos60 = 16'666'667;
constexpr int64_t kMotionFrameNanos = 33'333'333;
constexpr int64_t kIdleStepNanos = 100'000'000;
constexpr int64_t kHandRestNanos = 500'000'000;

// Ticks are scaled in floating point: at 10,000,000 ticks a second, 5,000 ticks give 500,000 ns.
int64_t NanosSince(uint64_t counter) {
    return static_cast<int64_t>((SDL_GetPerformanceCounter() - counter) * 1'000'000'000.0 / static_cast<double>(SDL_GetPerformanceFrequency()));
}

}  // namespace

// Members are built in their declared order, so sprites_, fonts_ and texts_ must stay declared
// ahead of the renderers that take them. The fonts are not looked up until Start.
Frontend::Frontend(Window& window, const std::filesystem::path& assetsFolder)
    : window_(window),
      sprites_(window.renderer(), assetsFolder / "sprites"),
      texts_(window.renderer(), fonts_),
      world_(window.renderer(), sprites_),
      ui_(window.renderer(), sprites_, fonts_, texts_),
      adOverlay_(window.renderer(), sprites_, texts_),
      startCounter_(SDL_GetPerformanceCounter()) {}

Frontend::~Frontend() = default;

// When the fonts fail, mixer_ stays null, so mixer() and Run may be used only after Start returned
// true.
bool Frontend::Start(std::string& error) {
    if (!fonts_.Find(error)) return false;
    mixer_ = std::make_unique<AudioMixer>();
    return true;
}

void Frontend::Attach(engine::Engine& engine) {
    int w = 0, h = 0;
    window_.OutputSize(w, h);
    engine.services().screen->width = w;
    engine.services().screen->height = h;
    input_.SetGeometry(window_.PixelScale(), h);
    // A restart builds a new engine (perhaps at the old address): it has no render hook yet.
    if (attached_ == &engine && engine.onRender) return;
    attached_ = &engine;
    engine.onRender = [this, &engine] { Render(engine); };
    redrawAll_ = true;
}

uint64_t Frontend::Collect(engine::Engine& engine, int width, int height) {
    world_.Collect(engine, width, height);
    ui_.Collect(engine);
    uint64_t d = engine::MixDigest(world_.list().digest(), ui_.digest());
    return engine::MixDigest(d, static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32 | static_cast<uint32_t>(height));
}

void Frontend::Compose(engine::Engine& engine, int width, int height) {
    world_.Compose(width, height);
    ui_.Compose(engine, height);
    adOverlay_.Draw(width, height);
}

void Frontend::Draw(engine::Engine& engine) {
    int w = 0, h = 0;
    window_.OutputSize(w, h);
    Collect(engine, w, h);
    Compose(engine, w, h);
}

void Frontend::Render(engine::Engine& engine) {
    int w = 0, h = 0;
    window_.OutputSize(w, h);
    const uint64_t shown = Collect(engine, w, h);
    // An advertisement counts down and the id overlay follows the controls: drawn every frame.
    drewFrame_ = redrawAll_ || shown != shown_ || adOverlay_.active() || ui_.debugOverlay;
    if (!drewFrame_) return;
    Compose(engine, w, h);
    shown_ = shown;
    redrawAll_ = false;
}

bool Frontend::PumpEvents(GameLoop& loop) {
    engine::Input& input = *loop.engine().services().input;
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) {
        lastEventCounter_ = SDL_GetPerformanceCounter();
        // A showing advertisement covers the game: its touches go to the overlay.
        if (adOverlay_.Feed(e, window_.PixelScale())) continue;
        if (input_.Feed(e, input)) {
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) ui_.debugOverlay = !ui_.debugOverlay;
            continue;
        }
        if (e.type == SDL_QUIT && (!loop.mayClose || loop.mayClose())) running = false;
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!paused_) loop.pause(paused_ = true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (paused_) loop.pause(paused_ = false);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST: input_.Cancel(input); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                window_.RememberSize();
                redrawAll_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED: redrawAll_ = true; break;
            default: break;
        }
    }
    return running;
}

void Frontend::PlayQueuedSounds(engine::Engine& engine) {
    engine.services().audio->Drain(sounds_);
    for (const engine::PlayRequest& r : sounds_) mixer_->Play(r.clip, r.volume);
}

void Frontend::PrintLayout(engine::Engine& engine, const std::string& id) const {
    // Window coordinates (y down), the ones a pointer tool clicks at.
    const float scale = window_.PixelScale();
    int w = 0, h = 0;
    window_.OutputSize(w, h);
    for (const engine::UiEntry& e : engine.services().ui->VisibleEntries()) {
        if (!id.empty() && e.id != id) continue;
        const float cx = (e.screenRect.x + e.screenRect.width / 2) / scale;
        // Engine y points up, so it is flipped. With scale 2, height 1440 and a rect at (100, 200)
        // sized 80 x 40, cx is 140 / 2 = 70 and cy is (1440 - 220) / 2 = 610.
        const float cy = (static_cast<float>(h) - (e.screenRect.y + e.screenRect.height / 2)) / scale;
        if (!id.empty()) {
            std::printf("%d %d\n", static_cast<int>(cx), static_cast<int>(cy));
            return;
        }
        std::printf("%s %d %d %s\n", e.id.c_str(), static_cast<int>(cx), static_cast<int>(cy), e.kind.c_str());
    }
    // Goes to stderr, so stdout carries nothing but coordinates.
    if (!id.empty()) std::fprintf(stderr, "voltmere: no visible control \"%s\"\n", id.c_str());
}

void Frontend::WaitForNextFrame(uint64_t frameStart) {
    const bool handMoving = NanosSince(lastEventCounter_) < kHandRestNanos;
    // A presented frame has waited for the screen's refresh already.
    if (handMoving && drewFrame_ && window_.vsync()) return;
    const int64_t period = handMoving ? kFrameNanos60 : drewFrame_ ? kMotionFrameNanos : kIdleStepNanos;
    const int64_t left = period - NanosSince(frameStart);
    // Any event (a touch, a key, the window shown again) ends the wait at once.
    if (left >= 1'000'000) SDL_WaitEventTimeout(nullptr, static_cast<int>(left / 1'000'000));
}

int Frontend::Run(GameLoop& loop, const RunOptions& options) {
    uint64_t last = SDL_GetPerformanceCounter();
    double played = 0;
    int frames = 0;
    int exitCode = 0;
    while (true) {
        if (!PumpEvents(loop) || (loop.quitRequested && loop.quitRequested())) break;
        engine::Engine& engine = loop.engine();
        Attach(engine);
        const int64_t delta = std::min(NanosSince(last), kMaxFrameNanos);
        last = SDL_GetPerformanceCounter();
        if (paused_) {
            SDL_Delay(50);
            continue;
        }
        adOverlay_.Advance(frames == 0 ? 0 : static_cast<double>(delta) / 1e9);
        // A screenshot takes what the frame drew.
        redrawAll_ = redrawAll_ || !options.screenshot.empty();
        drewFrame_ = false;
        loop.frame(frames == 0 ? 0 : delta);
        played += frames == 0 ? 0 : static_cast<double>(delta) / 1e9;
        ++frames;
        PlayQueuedSounds(loop.engine());

        // Layout settles over the first frames (the game's first-frame hooks lay the HUD out).
        if (options.printLayout && frames >= 3) {
            PrintLayout(loop.engine(), *options.printLayout);
            break;
        }
        if (!options.screenshot.empty() && played >= options.after) {
            std::string error;
            if (!window_.SavePng(options.screenshot, error)) {
                std::fprintf(stderr, "voltmere: %s\n", error.c_str());
                exitCode = 1;
            }
            break;
        }
        if (drewFrame_) SDL_RenderPresent(window_.renderer());
        if (frames == 1) {
            startupSeconds_ = static_cast<double>(NanosSince(startCounter_)) / 1e9;
            engine::Log::Info("window: first frame shown {:.0f} ms after start, {} MB resident", startupSeconds_ * 1000,
                              os::ResidentBytes().value_or(0) >> 20);
        }
        if (options.maxFrames >= 0 && frames >= options.maxFrames) break;
        WaitForNextFrame(last);
    }
    if (!paused_) loop.pause(true);  // closing goes through the background, so the game saves
    if (attached_) loop.engine().onRender = nullptr;
    attached_ = nullptr;
    return exitCode;
}

}  // namespace sdl
