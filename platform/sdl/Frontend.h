// The desktop front end's frame loop: events -> a measured engine frame (drawn in its render
// phase) -> queued sounds -> screen capture -> present. It knows the game only through GameLoop.
// A frame is drawn and presented only when what it shows changed (the world's and the UI's
// draw-list digests); between frames the loop sleeps until the next frame is due or an event
// comes: 60 frames a second while the player's hand moves, 30 for motion alone, 10 game steps
// a second with nothing to draw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameLoop.h"
#include "platform/sdl/AdOverlay.h"
#include "platform/sdl/AudioMixer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/InputBridge.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WorldRenderer.h"

namespace engine {
class Engine;
struct PlayRequest;
}  // namespace engine

namespace sdl {

using engine::GameLoop;

struct RunOptions {
    std::filesystem::path screenshot;  // written after `after` seconds of real frames, then quit
    double after = 0;
    std::optional<std::string> printLayout;  // "" = every control; else one id's centre
    int maxFrames = -1;                      // stop after this many frames (< 0: play on)
};

class Frontend {
public:
    Frontend(Window& window, const std::filesystem::path& assetsFolder);
    ~Frontend();

    // Fonts are looked up here: false with a message when none is installed.
    bool Start(std::string& error);
    // Runs until the player closes the window (or the run options end it); the exit code.
    int Run(GameLoop& loop, const RunOptions& options);

    AudioMixer& mixer() { return *mixer_; }
    const UiRenderer& ui() const { return ui_; }
    // Binds to an engine: its screen takes the window's size and its render phase draws here.
    void Attach(engine::Engine& engine);
    // Draws one frame of `engine` into the back buffer, changed or not (the benchmark calls it
    // directly).
    void Draw(engine::Engine& engine);
    // Whether the last engine frame drew (and so presents): only when what it shows changed.
    bool drewLastFrame() const { return drewFrame_; }
    // Seconds from the construction of the front end to the first frame shown.
    double startupSeconds() const { return startupSeconds_; }

private:
    // The render phase: draws the frame only when it differs from the one shown.
    void Render(engine::Engine& engine);
    // Takes the world's and the UI's draw lists; the digest of what they show.
    uint64_t Collect(engine::Engine& engine, int width, int height);
    void Compose(engine::Engine& engine, int width, int height);
    // Sleeps until the next frame is due (or an event comes).
    void WaitForNextFrame(uint64_t frameStart);
    bool PumpEvents(GameLoop& loop);
    void PlayQueuedSounds(engine::Engine& engine);
    void PrintLayout(engine::Engine& engine, const std::string& id) const;

    Window& window_;
    SpriteCache sprites_;
    FontLibrary fonts_;
    TextCache texts_;
    WorldRenderer world_;
    UiRenderer ui_;
    InputBridge input_;
    AdOverlay adOverlay_;  // after the caches it draws with
    std::unique_ptr<AudioMixer> mixer_;
    engine::Engine* attached_ = nullptr;
    std::vector<engine::PlayRequest> sounds_;
    uint64_t startCounter_;
    double startupSeconds_ = 0;
    bool paused_ = false;
    uint64_t shown_ = 0;             // digest of the frame on screen
    bool redrawAll_ = true;          // the screen needs a full frame whatever the digests say
    bool drewFrame_ = false;         // the last frame drew (and presents)
    uint64_t lastEventCounter_ = 0;  // performance counter at the last event
};

}  // namespace sdl
