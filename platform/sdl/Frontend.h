// The desktop front end's frame loop: events -> a measured engine frame (drawn in its render
// phase) -> queued sounds -> screen capture -> present. It knows the game only through GameLoop.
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
    // Draws one frame of `engine` into the back buffer (the benchmark calls it directly).
    void Draw(engine::Engine& engine);
    // Seconds from the construction of the front end to the first frame shown.
    double startupSeconds() const { return startupSeconds_; }

private:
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
};

}  // namespace sdl
