// Renderer cost over a map with every tile built (software renderer, so run it under Xvfb): a
// frame at the close and the far zoom, with the build panel open and while panning, beside a raw SDL loop that
// blits the same sprites from ready textures (what SDL itself costs, the floor to compare with);
// start-up time to the first drawn frame, and resident memory at start and with the full map.
// The window is opened once per process: opening it again in one process is not reliable.
// Skips when there is no display.
#include <benchmark/benchmark.h>

#ifdef VOLTMERE_HAS_WINDOW
#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawList.h"
#include "engine/ui/UiSystem.h"
#include "platform/os/Memory.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/Window.h"

namespace {

constexpr float kCloseZoom = 231.26f, kFarZoom = 640.16f;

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

// A fully built map attached to the front end, settled: first-frame hooks run, and with the
// panel asked for, build mode on (grid and bottom panel) once its slide has ended.
void BuildFullMap(Screen& s, engine::Engine& engine, float zoom, bool panel) {
    sdl::BuildDemoScene(engine, {.everyTileBuilt = true, .orthographicSize = zoom});
    s.frontend->Attach(engine);
    engine.RunFrame();
    if (panel) {
        engine.services().ui->PressById("Demo.BuildMode");
        for (int i = 0; i < 60; ++i) engine.RunFrame();
    }
}

// Draws the world and UI of a fully built map through the front end, as one window frame does
// (the frame before filled the sprite and text caches); panning, the camera moves a little
// before every frame, as under a dragging finger.
void FullMapFrame(benchmark::State& state, float zoom, bool panel, bool panning = false) {
    Screen* s = ScreenFor(state);
    if (!s) return;
    engine::Engine engine;
    BuildFullMap(*s, engine, zoom, panel);
    s->frontend->Draw(engine);
    engine::Transform& camera = engine::Camera::main()->transform();
    float step = 0.37f;
    for (auto _ : state) {
        if (panning) {
            const engine::Vec3 p = camera.position();
            if (std::abs(p.x) > 60) step = -step;  // to and fro, within the built map
            camera.SetPosition({p.x + step, p.y, p.z});
        }
        s->frontend->Draw(engine);
        SDL_RenderFlush(s->window->renderer());
    }
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.counters["resident_full_map_mb"] = ResidentMegabytes();
    s->frontend->Attach(*s->startScene);
}

void BM_FrameCloseZoom(benchmark::State& state) { FullMapFrame(state, kCloseZoom, false); }
void BM_FrameFarZoomPanning(benchmark::State& state) { FullMapFrame(state, kFarZoom, false, true); }
void BM_FrameFarZoom(benchmark::State& state) { FullMapFrame(state, kFarZoom, false); }
void BM_FrameFarZoomPanelOpen(benchmark::State& state) { FullMapFrame(state, kFarZoom, true); }
BENCHMARK(BM_FrameCloseZoom)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameFarZoom)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameFarZoomPanelOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameFarZoomPanning)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The reference: clear, then one SDL_RenderCopy per sprite of the view from textures made
// beforehand (no culling, sorting, tints or caching), as a bare SDL program would draw the map.
void RawSdlLoop(benchmark::State& state, float zoom) {
    Screen* s = ScreenFor(state);
    if (!s) return;
    engine::Engine engine;
    BuildFullMap(*s, engine, zoom, false);
    int w = 0, h = 0;
    s->window->OutputSize(w, h);
    engine::WorldDrawList list;
    list.Collect(engine, w, h);
    list.Collect(engine, w, h);  // at rest: exact sizes
    sdl::SpriteCache textures(s->window->renderer(), std::string(VOLTMERE_ASSETS_DIR) + "/sprites");
    struct Blit {
        SDL_Texture* texture;
        SDL_Rect dst;
    };
    std::vector<Blit> blits;
    for (const engine::WorldSpriteDraw& d : list.sprites()) {
        blits.push_back({textures.Get(d.sprite->sprite, d.w, d.h, sdl::Sizing::Exact, d.sprite->angle), {d.x, d.y, d.w, d.h}});
    }
    SDL_Renderer* r = s->window->renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 36, 112, 192, 255);
        SDL_RenderClear(r);
        for (const Blit& b : blits) SDL_RenderCopy(r, b.texture, nullptr, &b.dst);
        SDL_RenderFlush(r);
    }
    state.counters["sprites"] = static_cast<double>(blits.size());
    s->frontend->Attach(*s->startScene);
}

void BM_RawSdlLoopCloseZoom(benchmark::State& state) { RawSdlLoop(state, kCloseZoom); }
void BM_RawSdlLoopFarZoom(benchmark::State& state) { RawSdlLoop(state, kFarZoom); }
BENCHMARK(BM_RawSdlLoopCloseZoom)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawSdlLoopFarZoom)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

void BM_FrameFarZoom(benchmark::State& state) {
    for (auto _ : state) state.SkipWithError("built without the window (VOLTMERE_WINDOW=OFF)");
}
BENCHMARK(BM_FrameFarZoom);

}  // namespace

#endif
