// Renderer cost at the far zoom over a map with every tile built (software renderer, so run it
// under Xvfb), start-up time to the first drawn frame, and resident memory at start and with the
// full map. The window is opened once per process: opening it again in one process is not
// reliable. Skips when there is no display.
#include <benchmark/benchmark.h>

#ifdef VOLTMERE_HAS_WINDOW
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "platform/os/Memory.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Window.h"

namespace {

double ResidentMegabytes() { return double(os::ResidentBytes().value_or(0)) / (1024.0 * 1024.0); }

// The process's one window with the software renderer and a started front end, and what its
// start-up cost: from opening the window to the first frame on screen (fonts, audio, the scene
// and one draw).
struct Screen {
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<sdl::Frontend> frontend;
    std::unique_ptr<engine::Engine> startScene;
    std::string error;  // why there is no window
    double startupSeconds = 0;
    double residentAtStartMb = 0;
};

std::unique_ptr<Screen> screen;

void OpenScreen() {
    screen = std::make_unique<Screen>();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    const uint64_t start = SDL_GetPerformanceCounter();
    std::string error;
    screen->window = sdl::Window::Open({}, error);
    if (!screen->window) {
        screen->error = "no display: " + error;
        return;
    }
    screen->frontend = std::make_unique<sdl::Frontend>(*screen->window, VOLTMERE_ASSETS_DIR);
    if (!screen->frontend->Start(error)) {
        screen->error = error;
        screen->frontend.reset();
        return;
    }
    screen->startScene = std::make_unique<engine::Engine>();
    sdl::BuildDemoScene(*screen->startScene, {});
    screen->frontend->Attach(*screen->startScene);
    screen->startScene->RunFrame();
    SDL_RenderPresent(screen->window->renderer());
    screen->startupSeconds =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    screen->residentAtStartMb = ResidentMegabytes();
}

// The opened screen, or null with the benchmark skipped.
Screen* ScreenFor(benchmark::State& state) {
    if (screen->frontend) return screen.get();
    state.SkipWithError(screen->error.c_str());
    return nullptr;
}

// Draws the world and UI of a fully built map through the front end, as one window frame does.
void BM_FarZoomEveryTileBuilt(benchmark::State& state) {
    Screen* s = ScreenFor(state);
    if (!s) return;
    engine::Engine engine;
    sdl::BuildDemoScene(engine, {.everyTileBuilt = true, .orthographicSize = 640.16f});
    s->frontend->Attach(engine);
    engine.RunFrame();  // first-frame hooks, and a first draw that fills the sprite and text caches
    for (auto _ : state) {
        s->frontend->Draw(engine);
        SDL_RenderFlush(s->window->renderer());
    }
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.counters["resident_full_map_mb"] = ResidentMegabytes();
    s->frontend->Attach(*s->startScene);
}
BENCHMARK(BM_FarZoomEveryTileBuilt)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The start-up measured when the process opened its window.
void BM_StartupToFirstFrame(benchmark::State& state) {
    Screen* s = ScreenFor(state);
    if (!s) return;
    for (auto _ : state) state.SetIterationTime(s->startupSeconds);
    state.counters["resident_at_start_mb"] = s->residentAtStartMb;
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    OpenScreen();
    benchmark::RunSpecifiedBenchmarks();
    screen.reset();
    benchmark::Shutdown();
    return 0;
}

#else

namespace {

void BM_FarZoomEveryTileBuilt(benchmark::State& state) {
    for (auto _ : state) state.SkipWithError("built without the window (VOLTMERE_WINDOW=OFF)");
}
BENCHMARK(BM_FarZoomEveryTileBuilt);

}  // namespace

#endif
