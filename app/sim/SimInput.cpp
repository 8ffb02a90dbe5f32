// The sim commands that act as a player's finger and keys: press, tap, drag, key; and the
// ones that read the interface: text, ui.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/sim/SimSession.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/map/BuildingSystem.h"
#include "game/map/Grid.h"

namespace app {

namespace {

using Json = SimSession::Json;
using Answer = SimSession::Answer;

// Still frames before a drag moves on: the down frame, the placement's hold in real time at
// this step, and one to spare; never fewer than the eight a drag has always held, so scripts
// at long steps keep their timing.
int64_t HoldFrames(double stepSeconds) {
    const auto hold = int64_t(std::ceil(double(game::BuildingSystem::kHoldSeconds) / stepSeconds));
    return std::max<int64_t>(8, hold + 2);
}

// A hold longer than this is a script's mistake rather than a finger.
constexpr double kMaxHoldSeconds = 600;

// The shape is tested before either element is read, so get<double>() meets numbers only. On a
// wrong shape `a` and `b` keep their values; a pair that is not finite has already overwritten
// them when false is returned.
bool ReadPair(const Json& value, double& a, double& b) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    a = value[0].get<double>();
    b = value[1].get<double>();
    return std::isfinite(a) && std::isfinite(b);
}

bool ReadTile(const Json& value, game::Tile& tile) {
    double x = 0, y = 0;
    // Whole numbers are judged by value, so [3.0,2] passes and [3.5,2] does not. The 1e6 limit
    // also keeps the casts to int32_t below in range.
    if (!ReadPair(value, x, y) || x != std::floor(x) || y != std::floor(y) || std::fabs(x) > 1e6 ||
        std::fabs(y) > 1e6) {
        return false;
    }
    tile = {int32_t(x), int32_t(y)};
    return true;
}

// The screen point whose world point lies in the same tile as `world`: float pixels can land a
// point on a tile border (world x = 0) just across it, so step to the neighbouring float until
// the way back through the camera reaches the tile the caller named.
engine::Vec2 ExactScreenOf(const engine::Camera& cam, engine::Vec3 world) {
    const engine::Vec3 s = cam.WorldToScreenPoint(world);
    engine::Vec2 screen{s.x, s.y};
    const game::Tile want = game::Grid::TileAt({world.x, world.y});
    // The limit ends the search if the two camera conversions never agree; the last point tried is
    // then returned.
    for (int step = 0; step < 64; ++step) {
        const engine::Vec3 back = cam.ScreenToWorldPoint({screen.x, screen.y, 0});
        const game::Tile got = game::Grid::TileAt({back.x, back.y});
        if (got == want) break;
        // Moves one representable float at a time, the smallest change there is: near 100 that is
        // about 0.000008 pixels. If the way back gives tile 0 and tile 1 is wanted, x steps up.
        // This relies on tile numbers rising with the screen coordinate, on y as well.
        if (got.x != want.x) screen.x = std::nextafter(screen.x, got.x < want.x ? 1e9f : -1e9f);
        if (got.y != want.y) screen.y = std::nextafter(screen.y, got.y < want.y ? 1e9f : -1e9f);
    }
    return screen;
}

// A text's colour as "#rrggbbaa"; null for what has no text.
Json ColorJson(const std::optional<engine::Color>& c) {
    if (!c) return nullptr;
    // Clamped first, so a channel outside 0 to 1 still gives two hex digits: 0.5 becomes 127.5,
    // rounds to 128 and prints as 80, while 1.2 prints as ff.
    const auto byte = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Exactly "#", eight digits and the closing NUL.
    char hex[10];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", byte(c->r), byte(c->g), byte(c->b), byte(c->a));
    return hex;
}

Json RectJson(const engine::Rect& r) { return {r.x, r.y, r.width, r.height}; }

Json UiEntryJson(const engine::UiEntry& e) {
    return {{"id", e.id},           {"kind", e.kind},         {"text", e.text}, {"color", ColorJson(e.color)},
            {"visible", e.visible}, {"interactable", e.interactable}, {"onScreen", e.onScreen},
            {"rect", RectJson(e.screenRect)}, {"touch", RectJson(e.touchRect)}};
}

}  // namespace

engine::Services& SimSession::services() { return host_->engine().services(); }

SimSession::Answer SimSession::Press(const Json& c) {
    if (!c.contains("id") || !c["id"].is_string()) return Answer::Fail("\"id\" must be a control id text");
    // One finger cannot press twice in a frame: a second press lands in the next one.
    if (pressLanded_) RunFrames(1);
    const engine::PressResult result = services().ui->PressById(c["id"].get<std::string>());
    pressLanded_ = result.landed;
    if (!result.ok) return Answer::Fail(result.error);
    return {};
}

// A finger held on a control's centre: down, still for the seconds asked (real time, frame by
// frame as the fingers of the window and the phone), then up over it, which clicks.
SimSession::Answer SimSession::Hold(const Json& c) {
    if (!c.contains("id") || !c["id"].is_string()) return Answer::Fail("\"id\" must be a control id text");
    const double seconds = c.value("seconds", -1.0);
    if (!(seconds > 0 && seconds <= kMaxHoldSeconds)) {
        return Answer::Fail("\"seconds\" must be a number above 0 and at most " + std::to_string(int(kMaxHoldSeconds)));
    }
    const std::string id = c["id"].get<std::string>();
    engine::UiSystem& ui = *services().ui;
    engine::GameObject* object = ui.ids().Find(id);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    const auto entry = ui.Describe(id);
    if (!button || !entry) return Answer::Fail("no control with id \"" + id + "\"");
    if (!entry->visible || !entry->onScreen) return Answer::Fail(id + " is hidden or off the screen");
    const engine::Vec2 centre{entry->screenRect.x + entry->screenRect.width / 2,
                              entry->screenRect.y + entry->screenRect.height / 2};
    if (ui.ButtonAt(centre) != button) return Answer::Fail(id + " is covered where a finger would hold it");
    if (pressLanded_) RunFrames(1);
    pressLanded_ = false;
    engine::Input& input = *services().input;
    const auto frames = std::max<int64_t>(1, int64_t(std::ceil(seconds / host_->engine().fixedStep().Seconds() - 1e-9)));
    input.PointerDown(0, centre);
    RunFrames(frames);
    input.PointerUp(0, centre);
    RunFrames(1);
    return {true, {{"frames", frames + 1}}, {}};
}

SimSession::Answer SimSession::Text(const Json& c) {
    if (!c.contains("id") || !c["id"].is_string()) return Answer::Fail("\"id\" must be an element id text");
    const std::string id = c["id"].get<std::string>();
    auto entry = services().ui->Describe(id);
    if (!entry) return Answer::Fail("no element with id \"" + id + "\"");
    return {true,
            {{"id", entry->id}, {"text", entry->text}, {"color", ColorJson(entry->color)}, {"visible", entry->visible}},
            {}};
}

SimSession::Answer SimSession::Ui(const Json&) {
    // Starts as an array so that an interface with nothing visible answers [] and not null.
    Json list = Json::array();
    for (const engine::UiEntry& e : services().ui->VisibleEntries()) list.push_back(UiEntryJson(e));
    return {true, {{"controls", list}}, {}};
}

SimSession::Answer SimSession::Key(const Json& c) {
    // The keys as the desktop window knows them: the back key and the shortcut letters.
    static const std::pair<const char*, engine::Key> kKeys[] = {
        {"back", engine::Key::Back},     {"b", engine::Key::Build},   {"d", engine::Key::Delete},
        {"u", engine::Key::Upgrades},    {"r", engine::Key::Research}, {"s", engine::Key::Sell},
        {"m", engine::Key::Mute},        {"+", engine::Key::ZoomIn},  {"-", engine::Key::ZoomOut},
    };
    // contains() has to come first, because reading a missing key from a const JSON object is
    // undefined. A missing "key", one in the wrong case such as "B" and an unknown one all end in
    // the same error.
    const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                     [&](const auto& k) { return c.contains("key") && c["key"] == k.first; });
    if (found == std::end(kKeys)) {
        return Answer::Fail(R"("key" must be "back", "b", "d", "u", "r", "s", "m", "+" or "-")");
    }
    services().input->KeyDown(found->second);
    // The frame lets the game act on the key before quitRequested() is read for the answer.
    RunFrames(1);
    return {true, {{"quit", quitRequested()}}, {}};
}

// Shared by Tap, Finger and Drag. If several fields are given, "screen" wins over "tile" and
// "tile" over "world". World points and tile centres are projected through the main camera as it
// stands now, so the same tile can give another point after a pan.
bool SimSession::ScreenPointOf(const Json& c, engine::Vec2& screen, std::string& error) {
    const engine::Screen& size = *services().screen;
    double a = 0, b = 0;
    if (c.contains("screen")) {
        if (!ReadPair(c["screen"], a, b)) {
            error = "\"screen\" must be [px,py]";
            return false;
        }
        // Pixels are used as given and need no camera, but still have to pass the bounds test
        // below.
        screen = {float(a), float(b)};
    } else {
        engine::Vec3 world{};
        if (c.contains("tile")) {
            game::Tile tile;
            if (!ReadTile(c["tile"], tile)) {
                error = "\"tile\" must be [X,Y] with whole numbers";
                return false;
            }
            world = game::Grid::Centre(tile);
        } else if (c.contains("world")) {
            if (!ReadPair(c["world"], a, b)) {
                error = "\"world\" must be [x,y]";
                return false;
            }
            world = {float(a), float(b), 0};
        } else {
            error = "give \"tile\", \"world\" or \"screen\"";
            return false;
        }
        engine::Camera* cam = engine::Camera::main();
        if (!cam) {
            error = "there is no camera to look through";
            return false;
        }
        screen = ExactScreenOf(*cam, world);
    }
    // The right and top limits are exclusive: on a screen 1280 wide, x = 1279.5 is accepted and x
    // = 1280 refused. `screen` has already been written when this fails.
    if (screen.x < 0 || screen.y < 0 || screen.x >= float(size.width) || screen.y >= float(size.height)) {
        error = "that point is off the screen (" + std::to_string(size.width) + "x" + std::to_string(size.height) +
                "); pan or zoom first";
        return false;
    }
    return true;
}

SimSession::Answer SimSession::Tap(const Json& c) {
    engine::Vec2 screen{};
    std::string error;
    if (!ScreenPointOf(c, screen, error)) return Answer::Fail(error);
    engine::Input& input = *services().input;
    input.PointerDown(0, screen);
    // Press and release each get a frame of their own; without this one, both would reach the game
    // in the same frame.
    RunFrames(1);
    input.PointerUp(0, screen);
    RunFrames(1);
    return {true, {{"screen", {screen.x, screen.y}}}, {}};
}

SimSession::Answer SimSession::Finger(const Json& c) {
    const std::string phase = c.value("phase", std::string());
    const double id = c.value("finger", 0.0);
    // Checked as a double before the cast, so 1.5 is refused instead of being cut to 1.
    if (id < 0 || id > 9 || id != std::floor(id)) return Answer::Fail("\"finger\" must be a whole number from 0 to 9");
    engine::Input& input = *services().input;
    const int finger = int(id);
    engine::Vec2 screen{};
    std::string error;
    // Handled ahead of the point lookup because a resting finger needs no position: a frame passes
    // and no pointer event is sent.
    if (phase == "stay") {
        RunFrames(1);
        return {};
    }
    if (phase != "down" && phase != "move" && phase != "up") {
        return Answer::Fail("\"phase\" must be \"down\", \"move\", \"stay\" or \"up\"");
    }
    // A point that cannot be resolved returns before any event or frame, so a finger that was
    // already down stays down.
    if (!ScreenPointOf(c, screen, error)) return Answer::Fail(error);
    if (phase == "down") input.PointerDown(finger, screen);
    if (phase == "move") input.PointerMove(finger, screen);
    if (phase == "up") input.PointerUp(finger, screen);
    RunFrames(1);
    return {true, {{"screen", {screen.x, screen.y}}}, {}};
}

SimSession::Answer SimSession::Drag(const Json& c) {
    if (!c.contains("tiles") || !c["tiles"].is_array() || c["tiles"].empty()) {
        return Answer::Fail("\"tiles\" must be a list of [X,Y]");
    }
    std::vector<game::Tile> tiles;
    for (const Json& t : c["tiles"]) {
        game::Tile tile;
        if (!ReadTile(t, tile)) return Answer::Fail("\"tiles\" must hold [X,Y] pairs of whole numbers");
        tiles.push_back(tile);
    }
    auto screenOf = [&](game::Tile tile, engine::Vec2& out, std::string& error) {
        return ScreenPointOf(Json{{"tile", {tile.x, tile.y}}}, out, error);
    };
    engine::Vec2 at{};
    std::string error;
    if (!screenOf(tiles[0], at, error)) return Answer::Fail(error);
    engine::Input& input = *services().input;
    input.PointerDown(0, at);
    RunFrames(HoldFrames(host_->engine().fixedStep().Seconds()));
    for (size_t i = 1; i < tiles.size(); ++i) {
        // Looked up at each step: the camera may have moved if nothing blocked it.
        if (!screenOf(tiles[i], at, error)) {
            input.PointerUp(0, at);
            RunFrames(1);
            return Answer::Fail("tile " + std::to_string(i) + ": " + error + " (the finger was lifted there)");
        }
        input.PointerMove(0, at);
        RunFrames(1);
    }
    input.PointerUp(0, at);
    RunFrames(1);
    return {};
}

}  // namespace app
