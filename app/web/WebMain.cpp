// The game in a browser page: the same start-up as the window (GameHost), the page as its
// front end, the store in IndexedDB. The page calls the exported functions below with its
// input and its visibility; `voltmere_probe` tells a test what is on the screen.
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/boot/GameHost.h"
#include "engine/camera/Camera.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/map/Grid.h"
#include "game/scene/ConstructionReport.h"
#include "game/ui/QuitManager.h"
#include "game/ui/WorldPinned.h"
#include "platform/ads/FallbackSdk.h"
#include "platform/ads/MediationSdk.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/PageCalls.h"
#include "platform/web/WebClock.h"
#include "platform/web/WebFrontend.h"

namespace {

constexpr double kAdLoadSeconds = 1.5;

struct Page {
    web::WebClock clock;
    std::unique_ptr<app::GameHost> host;
    std::unique_ptr<web::WebFrontend> frontend;
    std::string probe;  // the last probe's text, kept for the page to read
};

Page* page = nullptr;

app::GameOptions Options() {
    app::GameOptions options;
    options.dataFolder = "/voltmere";  // names the store only: it lives in IndexedDB
    options.persistent = true;
    options.openAddress = [](const std::string& address) {
        vm_open_address(address.c_str());
        return true;
    };
    options.http = std::make_shared<web::FetchHttpClient>();
    options.askText = [](const std::string& title, const std::string& initial,
                         std::function<void(const std::string&)> done) {
        if (char* text = vm_ask_text(title.c_str(), initial.c_str())) {
            const std::string entered(text);
            free(text);
            done(entered);
        }
    };
    return options;
}

// The engine log at the console's own levels: warnings and errors show by default, info lines
// only at the console's "Verbose" level (there are hundreds at start-up).
void LogToConsole(engine::LogLevel level, std::string_view message) {
    const int kind = level == engine::LogLevel::Error  ? EM_LOG_ERROR
                     : level == engine::LogLevel::Warn ? EM_LOG_WARN
                                                       : EM_LOG_DEBUG;
    emscripten_log(EM_LOG_CONSOLE | kind, "%s", std::string(message).c_str());
}

bool MovesWithTheMap(engine::Engine& engine, const std::string& id) {
    const engine::GameObject* g = engine.services().ui->ids().Find(id);
    return g && game::WorldPinned::MovesWithTheMap(*g);
}

// What a test needs to act as a player: controls (with their touch areas, and whether they are
// markers on the map) and free tiles where
// they are on the canvas (pixels, y down), the safe area, the camera's zoom, the buildings, and
// the frame times.
nlohmann::json Probe() {
    nlohmann::json out;
    engine::Engine& engine = page->host->engine();
    const float height = static_cast<float>(engine.services().screen->height);
    nlohmann::json ui = nlohmann::json::array();
    for (const engine::UiEntry& e : engine.services().ui->VisibleEntries()) {
        const engine::Rect& r = e.screenRect;
        ui.push_back({{"id", e.id}, {"kind", e.kind}, {"text", e.text}, {"x", r.x + r.width / 2},
                      {"y", height - (r.y + r.height / 2)}, {"w", r.width}, {"h", r.height},
                      {"touchW", e.touchRect.width}, {"touchH", e.touchRect.height}, {"onScreen", e.onScreen},
                      {"onTheMap", MovesWithTheMap(engine, e.id)}});
    }
    out["ui"] = std::move(ui);
    const engine::Rect safe = engine.services().screen->SafeRect();
    out["safe"] = {{"x", safe.x}, {"y", height - (safe.y + safe.height)}, {"w", safe.width}, {"h", safe.height}};
    nlohmann::json tiles;
    std::string error;
    if (game::ReportMapTiles(tiles, error)) {
        const engine::Camera* camera = engine::Camera::main();
        nlohmann::json free = nlohmann::json::array();
        for (const auto& t : tiles["free"]) {
            if (!camera) break;
            const engine::Vec3 s = camera->WorldToScreenPoint(game::Grid::Centre({t[0].get<int32_t>(), t[1].get<int32_t>()}));
            free.push_back({t[0], t[1], s.x, height - s.y});
        }
        out["free"] = std::move(free);
        out["buildings"] = tiles["buildings"];
    }
    if (const engine::Camera* camera = engine::Camera::main()) out["zoom"] = camera->orthographicSize;
    const web::FrameTimes& times = page->frontend->frameTimes();
    out["frameMs"] = {{"mean", times.meanMs}, {"worst", times.worstMs}, {"frames", times.frames}};
    out["boots"] = page->host->boots();
    return out;
}

}  // namespace

extern "C" {

// One frame of the page's loop; the milliseconds it may wait before the next.
EMSCRIPTEN_KEEPALIVE double voltmere_tick() { return page ? page->frontend->Tick(emscripten_get_now()) : 100; }
EMSCRIPTEN_KEEPALIVE void voltmere_pointer(int kind, int finger, float x, float y) {
    if (page) page->frontend->Pointer(static_cast<web::PointerEvent>(kind), finger, x, y);
}
EMSCRIPTEN_KEEPALIVE void voltmere_wheel(float notches, float x, float y) {
    if (page) page->frontend->Wheel(notches, x, y);
}
EMSCRIPTEN_KEEPALIVE void voltmere_key(const char* name) {
    if (page) page->frontend->Key(name);
}
EMSCRIPTEN_KEEPALIVE void voltmere_background(int hidden) {
    if (page) page->frontend->Background(hidden != 0);
}
// The page stayed after a quit (nothing to go back to): the player tapped to play on.
EMSCRIPTEN_KEEPALIVE void voltmere_resume() {
    if (!page) return;
    game::QuitManager::QUIT_REQUESTED = false;
    page->frontend->Background(false);
}
EMSCRIPTEN_KEEPALIVE const char* voltmere_probe() {
    if (!page) return "{}";
    page->probe = Probe().dump();
    return page->probe.c_str();
}

}  // extern "C"

int main() {
    engine::Log::SetSink(LogToConsole);
    // The advertising stand-ins fill after a short load, as on the desktop.
    for (adsdk::StandInNetwork* n : {&adsdk::MediationSdk::Get().network(), &adsdk::FallbackSdk::Get().network()}) {
        n->fill = true;
        n->latency = kAdLoadSeconds;
    }
    page = new Page;  // lives as long as the page
    std::string error;
    page->host = app::GameHost::Start(Options(), page->clock, error);
    if (!page->host) {
        engine::Log::Error("{}", error);
        vm_fail(error.c_str());
        return 1;
    }
    app::GameHost& host = *page->host;
    page->frontend = std::make_unique<web::WebFrontend>(engine::GameLoop{
        .engine = [&host]() -> engine::Engine& { return host.engine(); },
        .frame = [&host](int64_t nanos) { host.Frame(nanos); },
        .pause = [&host](bool paused) { host.Pause(paused); },
        .quitRequested = [] { return bool(game::QuitManager::QUIT_REQUESTED); },
        .mayClose = nullptr,  // a page cannot keep a closing tab; the page asks through the browser
    });
    vm_start_loop();
    return 0;
}
