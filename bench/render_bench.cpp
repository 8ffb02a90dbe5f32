// Renderer cost at the far zoom over a map with every tile built (software renderer, so run it
// under Xvfb), and start-up time to the first drawn frame. Skips when there is no display.
#include <benchmark/benchmark.h>

#ifdef VOLTMERE_HAS_WINDOW
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Window.h"

namespace {

// Draws the world and UI of a fully built map through the front end, as one window frame does.
// A window with the software renderer and a started front end; null (the bench skipped)
// without a display.
struct Screen {
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<sdl::Frontend> frontend;
};

std::optional<Screen> OpenScreen(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    std::string error;
    Screen screen;
    screen.window = sdl::Window::Open({}, error);
    if (!screen.window) {
        state.SkipWithError(("no display: " + error).c_str());
        return std::nullopt;
    }
    screen.frontend = std::make_unique<sdl::Frontend>(*screen.window, VOLTMERE_ASSETS_DIR);
    if (!screen.frontend->Start(error)) {
        state.SkipWithError(error.c_str());
        return std::nullopt;
    }
    return screen;
}

void BM_FarZoomEveryTileBuilt(benchmark::State& state) {
    auto screen = OpenScreen(state);
    if (!screen) return;
    sdl::Window* window = screen->window.get();
    sdl::Frontend& frontend = *screen->frontend;
    engine::Engine engine;
    sdl::BuildDemoScene(engine, {.everyTileBuilt = true, .orthographicSize = 640.16f});
    frontend.Attach(engine);
    engine.RunFrame();  // first-frame hooks, and a first draw that fills the sprite and text caches
    for (auto _ : state) {
        frontend.Draw(engine);
        SDL_RenderFlush(window->renderer());
    }
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_FarZoomEveryTileBuilt)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// From opening the window to the first frame on screen: fonts, audio, the scene and one draw.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const uint64_t start = SDL_GetPerformanceCounter();
        auto screen = OpenScreen(state);
        if (!screen) return;
        sdl::Window* window = screen->window.get();
        sdl::Frontend& frontend = *screen->frontend;
        engine::Engine engine;
        sdl::BuildDemoScene(engine, {});
        frontend.Attach(engine);
        engine.RunFrame();
        SDL_RenderPresent(window->renderer());
        state.SetIterationTime(static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

#else

namespace {

void BM_FarZoomEveryTileBuilt(benchmark::State& state) {
    for (auto _ : state) state.SkipWithError("built without the window (VOLTMERE_WINDOW=OFF)");
}
BENCHMARK(BM_FarZoomEveryTileBuilt);

}  // namespace

#endif
