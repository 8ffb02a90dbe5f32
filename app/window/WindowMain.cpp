// `voltmere` with no sub-command: the game in a desktop window.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/boot/GameHost.h"
#include "app/cli/Commands.h"
#include "game/ui/QuitManager.h"
#include "platform/os/DataFolder.h"
#include "platform/os/SystemClock.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Window.h"

namespace app {

namespace {

struct WindowArgs {
    std::string dataDir;
    sdl::RunOptions run;
};

std::optional<WindowArgs> ParseWindowArgs(const Args& args) {
    WindowArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--data-dir" && hasValue) {
            out.dataDir = args[++i];
        } else if (a == "--screenshot" && hasValue) {
            out.run.screenshot = args[++i];
        } else if (a == "--after" && hasValue) {
            char* end = nullptr;
            out.run.after = std::strtod(args[++i].c_str(), &end);
            if (*end != '\0' || !(out.run.after >= 0) || out.run.after > 3600) {
                std::fprintf(stderr, "voltmere: --after takes a number of seconds between 0 and 3600, not \"%s\"\n", args[i].c_str());
                return std::nullopt;
            }
        } else if (a == "--print-layout") {
            out.run.printLayout = hasValue && args[i + 1].rfind("--", 0) != 0 ? args[++i] : std::string();
        } else {
            std::fprintf(stderr, "voltmere: unknown or incomplete option \"%s\" (see voltmere --help)\n", a.c_str());
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

int RunWindow(const Args& args) {
    const std::optional<WindowArgs> parsed = ParseWindowArgs(args);
    if (!parsed) return 2;
    const os::DataFolderResult folder = os::DataFolder(parsed->dataDir);
    if (!folder.ok()) {
        std::fprintf(stderr, "voltmere: %s\n", folder.error.c_str());
        return 1;
    }

    std::string error;
    std::unique_ptr<sdl::Window> window = sdl::Window::Open({.sizeFile = folder.path / "window.txt"}, error);
    if (!window) {
        std::fprintf(stderr, "voltmere: %s\n", error.c_str());
        return 1;
    }
    GameOptions options;
    options.dataFolder = folder.path;
    options.persistent = true;
    sdl::Frontend frontend(*window, options.assetsFolder);
    if (!frontend.Start(error)) {
        std::fprintf(stderr, "voltmere: %s\n", error.c_str());
        return 1;
    }

    os::SystemClock clock;
    std::unique_ptr<GameHost> host = GameHost::Start(options, clock, error);
    if (!host) {
        std::fprintf(stderr, "voltmere: %s\n", error.c_str());
        return 1;
    }
    sdl::GameLoop loop{
        .engine = [&]() -> engine::Engine& { return host->engine(); },
        .frame = [&](int64_t nanos) { host->Frame(nanos); },
        .pause = [&](bool paused) { host->Pause(paused); },
        .quitRequested = [] { return bool(game::QuitManager::QUIT_REQUESTED); },
    };
    return frontend.Run(loop, parsed->run);
}

}  // namespace app
