// `voltmere` with no sub-command: the game in a desktop window.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/boot/GameHost.h"
#include "app/cli/Commands.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "game/map/Grid.h"
#include "game/ui/QuitManager.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Desktop.h"
#include "platform/os/FolderLock.h"
#include "platform/os/SystemClock.h"
#include "platform/sdl/Clipboard.h"
#include "platform/ads/FallbackSdk.h"
#include "platform/ads/MediationSdk.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/MessageBox.h"
#include "platform/sdl/Window.h"

namespace app {

namespace {

// Parses the window's options, then builds the data folder, window, front end, clock and game in
// that order, and lets the front end drive the loop. Each stage needs the ones before it, and a
// failure prints its reason and ends the run. The game reaches the desktop through callbacks in
// GameOptions, and the front end reaches the game through those in GameLoop. With --print-tile the
// loop also counts frames, prints the positions once and then asks to quit.
struct WindowArgs {
    std::string dataDir;
    std::string language;
    bool developer = false;
    sdl::RunOptions run;
    std::vector<game::Tile> printTiles;  // --print-tile X Y, any number of times
};

// The frame the layout print waits for too: the camera has settled by then.
constexpr int kPrintFrame = 3;
// Far inside int32_t, so the cast below cannot lose anything. strtol returns its own extreme value
// on overflow, which is outside this limit and so refused as well.
constexpr long kTileLimit = 100000;

std::optional<int32_t> TileCoordinate(const std::string& text) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The leftover check refuses "12x" and "1.5", and the empty test is needed because strtol
    // reads "" as 0 with nothing left over.
    if (text.empty() || *end != '\0' || v < -kTileLimit || v > kTileLimit) return std::nullopt;
    return int32_t(v);
}

// Window coordinates (y down) of each tile's centre, "x y" a line, or "off" where the
// camera does not show it. False when there is no camera to ask.
bool PrintTiles(const sdl::Window& window, const std::vector<game::Tile>& tiles) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        std::fprintf(stderr, "voltmere: --print-tile: the scene has no main camera\n");
        return false;
    }
    // The camera answers in output pixels with y up, and the print wants window units with y down.
    // With an output height of 800 and a scale of 2, the point (300, 200) prints as "150 300".
    const float scale = window.PixelScale();
    int w = 0, h = 0;
    window.OutputSize(w, h);
    for (const game::Tile t : tiles) {
        const engine::Vec3 s = camera->WorldToScreenPoint(game::Grid::Centre(t));
        // Tested in pixels, before scaling; a point at exactly x = w is already outside.
        if (s.x < 0 || s.y < 0 || s.x >= float(w) || s.y >= float(h)) {
            std::printf("off\n");
        } else {
            std::printf("%d %d\n", static_cast<int>(s.x / scale), static_cast<int>((float(h) - s.y) / scale));
        }
    }
    // Lets a tool that reads through a pipe have the lines at once, not only when the buffer fills
    // or the program ends.
    std::fflush(stdout);
    return true;
}

std::optional<WindowArgs> ParseWindowArgs(const Args& args) {
    WindowArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option whose value is missing fails its own branch and falls through to the last one,
        // which is why that message says "unknown or incomplete".
        const bool hasValue = i + 1 < args.size();
        if (a == "--developer") {
            out.developer = true;
        } else if (a == "--data-dir" && hasValue) {
            out.dataDir = args[++i];
        } else if (a == "--language" && hasValue) {
            out.language = args[++i];
        } else if (a == "--screenshot" && hasValue) {
            out.run.screenshot = args[++i];
        } else if (a == "--after" && hasValue) {
            char* end = nullptr;
            out.run.after = std::strtod(args[++i].c_str(), &end);
            // !(after >= 0) refuses NaN as well as negative numbers, and the *end test refuses
            // "5s".
            if (*end != '\0' || !(out.run.after >= 0) || out.run.after > 3600) {
                std::fprintf(stderr, "voltmere: --after takes a number of seconds between 0 and 3600, not \"%s\"\n", args[i].c_str());
                return std::nullopt;
            }
        } else if (a == "--print-tile" && i + 2 < args.size()) {
            // Both values are read before the index moves, so the message can still show them. The
            // index then skips the two together.
            const std::optional<int32_t> x = TileCoordinate(args[i + 1]), y = TileCoordinate(args[i + 2]);
            if (!x || !y) {
                std::fprintf(stderr, "voltmere: --print-tile takes two whole tile numbers, not \"%s %s\"\n",
                             args[i + 1].c_str(), args[i + 2].c_str());
                return std::nullopt;
            }
            out.printTiles.push_back({*x, *y});
            i += 2;
        } else if (a == "--print-layout") {
            // The file name is optional: the next argument is taken only if it does not begin with
            // "--". In `--print-layout --developer` the name stays empty and --developer is read
            // as its own option; an empty name still counts as a request to print.
            out.run.printLayout = hasValue && args[i + 1].rfind("--", 0) != 0 ? args[++i] : std::string();
        } else {
            std::fprintf(stderr, "voltmere: unknown or incomplete option \"%s\" (see voltmere --help)\n", a.c_str());
            return std::nullopt;
        }
    }
    return out;
}

constexpr double kAdLoadSeconds = 1.5;

// The folder cannot be held (another copy plays on it): the player is told in a box, as a start
// from the desktop has no terminal to read, and on stderr; this copy ends having written nothing.
int RefuseStart(const os::FolderHold& refused) {
    std::fprintf(stderr, "voltmere: %s\n", refused.error.c_str());
    sdl::ShowMessageBox(refused.heldElsewhere ? "Voltmere is already running" : "Voltmere cannot start",
                        "Voltmere cannot start: " + refused.error + "." +
                            (refused.heldElsewhere ? "\n\nSwitch to the game that is open, or close it and start Voltmere again."
                                                   : ""));
    return 2;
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

    // Printing positions is a tool's run: it plays a new game in memory and leaves the save alone.
    const bool persistent = !parsed->run.printLayout && parsed->printTiles.empty();
    std::string error;
    // Held before the window opens (it writes its size and renderer files in the folder) until
    // the game has made its last save.
    os::FolderHold held;
    if (persistent && !(held = os::FolderLock::Take(folder.path)).lock) return RefuseStart(held);
    const sdl::WindowOptions windowOptions{.sizeFile = folder.path / "window.txt",
                                           .rendererFile = folder.path / "renderer.txt"};
    std::unique_ptr<sdl::Window> window = sdl::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "voltmere: %s\n", error.c_str());
        return 1;
    }
    GameOptions options;
    options.dataFolder = folder.path;
    options.persistent = persistent;
    options.developer = parsed->developer;
    options.language = parsed->language;
    options.openAddress = [](const std::string& address) {
        const os::Status opened = os::OpenAddress(address);
        if (!opened.ok) engine::Log::Warn("links: {}", opened.message);
        return opened.ok;
    };
    options.captureScreen = [w = window.get()](const std::filesystem::path& file, std::string& why) {
        return w->SavePng(file, why);
    };
    options.share = [folder = folder.path](const std::filesystem::path& picture, const std::string& text,
                                           std::string& why) {
        const os::Status shared = os::Share(picture, text, folder);
        why = shared.message;
        return shared.ok;
    };
    options.http = std::make_shared<net::CurlHttpClient>();
    // The window has no text field of its own: an entry takes what the clipboard holds.
    options.askText = [](const std::string&, const std::string&, std::function<void(const std::string&)> done) {
        done(sdl::ClipboardText());
    };
    options.getClipboard = [] { return sdl::ClipboardText(); };
    options.setClipboard = [](const std::string& text) {
        std::string why;
        if (sdl::SetClipboardText(text, why)) return true;
        engine::Log::Warn("clipboard: {}", why);
        return false;
    };
    sdl::Frontend frontend(*window, options.assetsFolder);
    if (!frontend.Start(error)) {
        std::fprintf(stderr, "voltmere: %s\n", error.c_str());
        return 1;
    }

    // The desktop's advertising networks fill after a short load, as a phone's do on a good day.
    for (adsdk::StandInNetwork* n : {&adsdk::MediationSdk::Get().network(), &adsdk::FallbackSdk::Get().network()}) {
        n->fill = true;
        n->latency = kAdLoadSeconds;
    }
    os::SystemClock clock;
    std::unique_ptr<GameHost> host = GameHost::Start(options, clock, error);
    if (!host) {
        std::fprintf(stderr, "voltmere: %s\n", error.c_str());
        return 1;
    }
    int frames = 0;
    bool tilesPrinted = false, tilesFailed = false;
    sdl::GameLoop loop{
        .engine = [&]() -> engine::Engine& { return host->engine(); },
        .frame =
            [&](int64_t nanos) {
                host->Frame(nanos);
                if (!parsed->printTiles.empty() && ++frames == kPrintFrame) {
                    tilesFailed = !PrintTiles(*window, parsed->printTiles);
                    tilesPrinted = true;
                }
            },
        .pause = [&](bool paused) { host->Pause(paused); },
        .quitRequested = [&] { return tilesPrinted || bool(game::QuitManager::QUIT_REQUESTED); },
        .mayClose = [&] { return host->MayLeave(); },
    };
    const int code = frontend.Run(loop, parsed->run);
    return tilesFailed ? 1 : code;
}

}  // namespace app
