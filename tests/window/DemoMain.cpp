// voltmere_window_demo: the SDL front end on its demo scene, for the smoke test and by hand.
// Options as the game's window: --screenshot FILE --after SECONDS, --print-layout [ID], plus --far
// and --moving (rotors turn, smoke pulses).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Window.h"

int main(int argc, char** argv) {
    sdl::RunOptions run;
    sdl::DemoOptions demo;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) {
            run.screenshot = argv[++i];
        } else if (a == "--after" && i + 1 < argc) {
            run.after = std::atof(argv[++i]);
        } else if (a == "--print-layout") {
            run.printLayout = i + 1 < argc ? std::string(argv[++i]) : std::string();
        } else if (a == "--far") {
            demo.orthographicSize = 640.16f;
        } else if (a == "--moving") {
            demo.moving = true;
        } else {
            std::fprintf(stderr, "voltmere_window_demo: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::string error;
    auto window = sdl::Window::Open({}, error);
    if (!window) {
        std::fprintf(stderr, "voltmere_window_demo: %s\n", error.c_str());
        return 1;
    }
    sdl::Frontend frontend(*window, VOLTMERE_ASSETS_DIR);
    if (!frontend.Start(error)) {
        std::fprintf(stderr, "voltmere_window_demo: %s\n", error.c_str());
        return 1;
    }
    engine::Engine engine;
    sdl::BuildDemoScene(engine, demo);
    sdl::GameLoop loop{
        .engine = [&]() -> engine::Engine& { return engine; },
        .frame = [&](int64_t nanos) { engine.RunFrame(nanos); },
        .pause = [&](bool paused) { engine.SendApplicationPause(paused); },
        .quitRequested = nullptr,
        .mayClose = nullptr,
    };
    return frontend.Run(loop, run);
}
