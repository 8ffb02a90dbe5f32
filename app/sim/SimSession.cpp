// The sim's line loop, answers, and the commands that drive time, clocks and the store.
#include "app/sim/SimSession.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <fstream>
#include <istream>
#include <ostream>

#include "app/sim/SimCommands.h"
#include "app/sim/SimLine.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/scene/SimBridge.h"
#include "game/ui/QuitManager.h"
#include "platform/os/CivilTime.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/os/Desktop.h"

namespace app {

namespace {

// The sim's device starts at a fixed moment, so runs are reproducible.
constexpr os::CivilTime kSimStartLocal{2026, 1, 1, 12, 0, 0};
constexpr int64_t kSimStartUptimeNanos = 3600 * engine::kNanosPerSecond;
// A bound on one `frames`/`advance` command, so a typo cannot hang a bot for hours.
constexpr int64_t kMaxFramesPerCommand = 60LL * 60 * 60 * 24 * 7;
// A cloud command gives up on a server that takes longer than the transport's own timeout.
constexpr auto kLongestCloudWait = std::chrono::seconds(45);

// JSON has no infinities or NaN; a bot must still tell them apart from a missing value.
void NameNonFinite(nlohmann::ordered_json& value) {
    // Goes down through nested arrays and objects and changes values in place. A NaN inside a list
    // becomes the text "NaN"; integers, strings and finite floats stay as they are.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isnan(d)) {
            value = "NaN";
        } else if (std::isinf(d)) {
            value = d > 0 ? "Infinity" : "-Infinity";
        }
    } else if (value.is_structured()) {
        for (auto& item : value) NameNonFinite(item);
    }
}

// The finite check lets callers compare ranges without a NaN slipping through, since NaN fails
// both `<` and `>`. `out` may already be written when this returns false, so use it only on true.
bool ReadNumber(const SimSession::Json& c, const char* field, double& out, std::string& error) {
    auto it = c.find(field);
    if (it == c.end() || !it->is_number()) {
        error = std::string("\"") + field + "\" must be a number";
        return false;
    }
    out = it->get<double>();
    if (!std::isfinite(out)) {
        error = std::string("\"") + field + "\" must be finite";
        return false;
    }
    return true;
}

}  // namespace

SimSession::SimSession(GameOptions options)
    : options_(std::move(options)), clock_(kSimStartUptimeNanos, os::TicksFromCivil(kSimStartLocal), 0) {
    // A bot's links open nothing: they are recorded for `state`.
    options_.openAddress = [this](const std::string& address) {
        openedAddresses_.push_back(address);
        return os::IsOpenableAddress(address);
    };
    // A new device: its advertising networks start as a fresh one's do.
    game::ResetSimDevice();
    // The sim draws nothing: a capture writes a small placeholder where the picture would be.
    options_.captureScreen = [this](const std::filesystem::path& file, std::string& error) {
        capturedScreens_.push_back(file.filename().string());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "voltmere sim: no picture drawn\n";
        out.close();
        if (!out.fail()) return true;
        error = "cannot write " + file.string();
        return false;
    };
    // The share action writes the text beside the picture; the folder is not shown.
    options_.share = [this](const std::filesystem::path& picture, const std::string& text, std::string& error) {
        const os::Status shared =
            os::Share(picture, text, picture.parent_path(), [](const std::vector<std::string>&) { return os::Status::Done(); });
        if (shared.ok) sharedPictures_.push_back(picture.filename().string());
        error = shared.message;
        return shared.ok;
    };
    if (!options_.http) options_.http = std::make_shared<net::CurlHttpClient>();
    // A bot types into a text entry by putting the text on the clipboard first.
    options_.askText = [this](const std::string&, const std::string&, std::function<void(const std::string&)> done) {
        done(clipboard_);
    };
    options_.getClipboard = [this] { return clipboard_; };
    options_.setClipboard = [this](const std::string& text) {
        clipboard_ = text;
        return true;
    };
}

bool SimSession::Start(std::string& error) {
    host_ = GameHost::Start(options_, clock_, error);
    return host_ != nullptr;
}

// Start() must have succeeded first, because each line and the final Leave() use host_ without a
// check.
void SimSession::Run(std::istream& in, std::ostream& out) {
    std::string line;
    int number = 0;
    // quit_ is tested before getline, so after a quit no further line is taken from the input. The
    // answer to the quit command itself has been written by then.
    while (!quit_ && std::getline(in, line)) {
        ++number;
        // The \r is in the set so that an empty line of a file with Windows line ends is skipped
        // as well.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << HandleLine(line, number) << '\n';
        // Flushed after each answer, because a bot may wait for it before it sends the next
        // command.
        out.flush();
    }
    // However the run ends, the game leaves as an app does: to the background, where it saves.
    host_->Leave();
}

std::string SimSession::HandleLine(const std::string& line, int lineNumber) {
    Json command;
    std::string error;
    // The running check comes first: once the game is closed, even a malformed line gets that
    // answer. Dispatch sees only commands that ParseCommandLine accepted, and otherwise `error`
    // holds the parser's reason.
    const Answer answer = !host_->running()                      ? Answer::Fail("the game has been closed")
                          : ParseCommandLine(line, command, error) ? Dispatch(command)
                                                                   : Answer::Fail(error);
    nlohmann::ordered_json reply;  // "ok" first, as a reader scans for it
    reply["ok"] = answer.ok;
    if (answer.ok) {
        for (auto& [key, value] : answer.body.items()) reply[key] = value;
        // Done before dump(), which would write NaN and infinities as null.
        NameNonFinite(reply);
    } else {
        reply["error"] = "line " + std::to_string(lineNumber) + ": " + answer.error;
        reply["line"] = lineNumber;
    }
    // An indent of -1 keeps the answer on one line, as the protocol needs. With `replace`, text
    // from the game that is not valid UTF-8 gets replacement characters where dump() would
    // otherwise throw.
    return reply.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

SimSession::Answer SimSession::Dispatch(const Json& command) {
    // Relies on ParseCommandLine having checked that "cmd" is present and a text; indexing a const
    // object with a missing key is not allowed.
    const std::string name = command["cmd"].get<std::string>();
    const SimCommand* found = FindSimCommand(name);
    if (!found) return Answer::Fail("unknown command \"" + name + "\" (try {\"cmd\":\"help\"})");
    // An entry without a function is a known command that cannot run; its `unavailable` text gives
    // the reason.
    if (!found->run) return Answer::Fail(std::string("not available yet: ") + found->unavailable);
    return found->run(*this, command);
}

void SimSession::RunFrames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
        host_->Frame();
        pressLanded_ = false;
        MoveDeviceClock(host_->engine().clock().realDeltaNanos);
        // The game asked to close (the back key twice): the run ends as the app would.
        if (game::QuitManager::QUIT_REQUESTED) quit_ = true;
        if (quit_) break;
    }
}

void SimSession::MoveDeviceClock(int64_t nanos) {
    // Uptime takes the nanoseconds exactly, while UTC moves in whole ticks of 100 ns.
    clock_.SetUptimeNanos(clock_.UptimeNanos() + nanos);
    // The wall clock counts 100 ns ticks; keep the remainder so no time is lost.
    utcCarryNanos_ += nanos;
    // For two moves of 16,666,667 ns, the first adds 166,666 ticks and carries 67 ns. The second
    // then has 16,666,734 ns, adds 166,667 ticks and carries 34 ns.
    clock_.SetUtc(clock_.UtcNow() + utcCarryNanos_ / 100);
    utcCarryNanos_ %= 100;
}

// --- commands ------------------------------------------------------------------------------

SimSession::Answer SimSession::Frames(const Json& c) {
    double n = 0;
    std::string error;
    if (!ReadNumber(c, "n", n, error)) return Answer::Fail(error);
    // 0 is allowed and only reports the counters. The cap is 36,288,000 frames, a week at 60
    // frames a second, and a double holds it exactly.
    if (n < 0 || n != std::floor(n) || n > double(kMaxFramesPerCommand)) {
        return Answer::Fail("\"n\" must be a whole number from 0 to " + std::to_string(kMaxFramesPerCommand));
    }
    RunFrames(int64_t(n));
    return {true, {{"frame", host_->engine().clock().frameCount}, {"time", host_->engine().clock().time()}}, {}};
}

SimSession::Answer SimSession::Advance(const Json& c) {
    double seconds = 0;
    std::string error;
    if (!ReadNumber(c, "seconds", seconds, error)) return Answer::Fail(error);
    const double stepSeconds = host_->engine().fixedStep().Seconds();
    // Divided by the step so the limit is in frames, as for `frames`. With a step of 0.5 s the cap
    // allows 18,144,000 seconds.
    if (seconds < 0 || seconds / stepSeconds > double(kMaxFramesPerCommand)) {
        return Answer::Fail("\"seconds\" must be from 0 to " + std::to_string(int64_t(kMaxFramesPerCommand * stepSeconds)));
    }
    // With stopped time `remaining` would never shrink and the loop would run to its frame cap.
    // Zero seconds is still fine, as it runs no frame.
    if (seconds > 0 && host_->engine().clock().timeScale <= 0) return Answer::Fail("game time is stopped (time scale 0)");
    // Counted frame by frame: the game may restart on the way (a restored save), and then
    // the rest of the time runs on the new game.
    int64_t remaining = std::llround(seconds * 1e9);
    int64_t frames = 0;
    // Runs whole frames until the asked time is covered, so it may overshoot: 1.1 s with frames of
    // 0.25 s of game time takes 5 frames and ends at 1.25 s. The frame cap still bounds it if game
    // time slows or stops on the way.
    while (remaining > 0 && frames < kMaxFramesPerCommand && !quit_) {
        const int boots = host_->boots();
        const int64_t start = host_->engine().clock().gameNanos;
        RunFrames(1);
        ++frames;
        // A frame that restarted the game is not counted: its `start` belongs to the old game's
        // clock, and the difference would mean nothing.
        if (host_->boots() == boots) remaining -= host_->engine().clock().gameNanos - start;
    }
    const engine::Engine& e = host_->engine();
    return {true, {{"frames", frames}, {"frame", e.clock().frameCount}, {"time", e.clock().time()}}, {}};
}

SimSession::Answer SimSession::Clock(const Json& c) {
    std::string error;
    // The fields are applied in the order they stand here, whatever their order in the command.
    // When a later one is refused, the earlier ones have already taken effect.
    if (c.contains("advance")) {
        double s = 0;
        if (!ReadNumber(c, "advance", s, error)) return Answer::Fail(error);
        // The largest value, 1e9 seconds, is 1e18 ns and fits in an int64_t, which ends near
        // 9.2e18.
        if (s < 0 || s > 1e9) return Answer::Fail("\"advance\" must be from 0 to 1e9 seconds");
        MoveDeviceClock(std::llround(s * 1e9));
    }
    if (c.contains("utcOffset")) {
        double offset = 0;
        if (!ReadNumber(c, "utcOffset", offset, error)) return Answer::Fail(error);
        // 19800 (+5:30) passes, 64800 is the last value allowed, and 0.5 is refused by the floor
        // test.
        if (std::fabs(offset) > 18 * 3600 || offset != std::floor(offset)) {
            return Answer::Fail("\"utcOffset\" must be whole seconds within ±18 hours");
        }
        clock_.SetUtcOffset(int32_t(offset));
    }
    if (c.contains("uptime")) {
        double up = 0;
        if (!ReadNumber(c, "uptime", up, error)) return Answer::Fail(error);
        if (up < 0 || up > 1e10) return Answer::Fail("\"uptime\" must be from 0 to 1e10 seconds");
        clock_.SetUptimeNanos(std::llround(up * 1e9));
    }
    if (c.contains("local")) {
        if (!c["local"].is_string()) return Answer::Fail("\"local\" must be a text like 2026-01-01T12:00:00");
        auto local = os::ParseIsoLocal(c["local"].get<std::string>());
        if (!local) return Answer::Fail("\"local\" must be a date like 2026-01-01T12:00:00");
        // Sets the wall clock alone; uptime does not move, as when a player changes the date in
        // the device's settings.
        clock_.SetLocal(os::TicksFromCivil(*local));
    }
    return State(Json::object());
}

SimSession::Answer SimSession::Pause(const Json&) {
    host_->Pause(true);
    return {};
}

SimSession::Answer SimSession::Resume(const Json&) {
    host_->Pause(false);
    return {};
}

SimSession::Answer SimSession::Restart(const Json&) {
    pressLanded_ = false;  // the new game has seen no frame, let alone a press
    std::string error;
    if (!host_->Restart(error)) {
        quit_ = true;
        return Answer::Fail("restart failed: " + error);
    }
    return {true, {{"frame", host_->engine().clock().frameCount}}, {}};
}

// Also the answer of `clock`, `set` and `services`, so a bot sees the effect of its change at
// once. The argument is not read.
SimSession::Answer SimSession::State(const Json&) {
    engine::Engine& e = host_->engine();
    Json out = Json::object();
    out["frame"] = e.clock().frameCount;
    out["time"] = e.clock().time();
    out["realtime"] = e.clock().realtimeSinceStartup();
    out["timeScale"] = e.clock().timeScale;
    const os::CivilTime local = os::CivilFromTicks(clock_.LocalNow());
    // Uptime is given in seconds, and the offset is the one in force at the current UTC.
    out["device"] = {{"uptime", double(clock_.UptimeNanos()) / 1e9},
                     {"local", os::FormatIso(local)},
                     {"utcOffset", clock_.UtcOffsetSecondsAt(clock_.UtcNow())}};
    out["openedAddresses"] = openedAddresses_;
    out["capturedScreens"] = capturedScreens_;
    out["sharedPictures"] = sharedPictures_;
    game::ReportState(e, out);
    return {true, out, {}};
}

SimSession::Answer SimSession::Map(const Json&) {
    Json out = Json::object();
    std::string error;
    if (!game::ReportMap(host_->engine(), out, error)) return Answer::Fail(error);
    return {true, out, {}};
}

SimSession::Answer SimSession::Set(const Json& c) {
    std::string error;
    // The whole command goes to SetField, which reports its own reason when it refuses.
    if (!game::SetField(host_->engine(), c, error)) return Answer::Fail(error);
    return State(Json::object());
}

SimSession::Answer SimSession::Services(const Json& c) {
    const auto signIn = c.find("signIn");
    if (signIn == c.end() || !signIn->is_boolean()) return Answer::Fail("services: needs \"signIn\": true or false");
    game::SetSignInAccepted(signIn->get<bool>());
    return State(c);
}

SimSession::Answer SimSession::Ads(const Json& c) {
    // Without this check a command that changes nothing would be answered as a success.
    if (!c.contains("fill") && !c.contains("latency") && !c.contains("viewer") && !c.contains("stray")) {
        return Answer::Fail("ads: needs \"fill\", \"latency\", \"viewer\" or \"stray\"");
    }
    std::string error;
    if (!game::SetAds(c, error)) return Answer::Fail(error);
    return {};
}

SimSession::Answer SimSession::Notify(const Json& c) {
    std::string error;
    if (!game::RaiseNotification(c, error)) return Answer::Fail(error);
    return {};
}

SimSession::Answer SimSession::Prefs(const Json&) {
    Json keys = Json::array();
    for (const engine::PrefEntry& entry : host_->prefs().Entries()) {
        Json item = {{"key", entry.key}};
        // Each case must read the type that Type() names, since std::get throws on any other.
        switch (entry.Type()) {
            case engine::PrefType::Int:
                item["type"] = "int";
                item["value"] = std::get<int32_t>(entry.value);
                break;
            case engine::PrefType::Float:
                item["type"] = "float";
                // Widened to double, so a stored 0.1f is printed as 0.10000000149011612.
                // HandleLine turns a NaN into text later.
                item["value"] = std::get<float>(entry.value);
                break;
            case engine::PrefType::String:
                item["type"] = "string";
                item["value"] = std::get<std::string>(entry.value);
                break;
        }
        keys.push_back(std::move(item));
    }
    return {true, {{"keys", keys}}, {}};
}

SimSession::Answer SimSession::Clipboard(const Json& c) {
    // The game's copy and paste callbacks use this same string. An empty "set" clears it, and the
    // answer shows the text after the change.
    if (c.contains("set")) {
        if (!c["set"].is_string()) return Answer::Fail("\"set\" must be a text");
        clipboard_ = c["set"].get<std::string>();
    }
    return {true, {{"text", clipboard_}}, {}};
}

SimSession::Answer SimSession::Cloud(const Json& c) {
    Json out;
    std::string error;
    if (!game::CloudCommand(host_->engine(), c, out, error)) return Answer::Fail(error);
    // Frames run while the transfer is on its way, as a player's game goes on meanwhile; the
    // answer comes once it has been applied (a copy taken restarts the game on the way).
    const auto giveUp = std::chrono::steady_clock::now() + kLongestCloudWait;
    while (!quit_ && game::CloudTransferRunning(host_->engine())) {
        if (std::chrono::steady_clock::now() > giveUp) return Answer::Fail("cloud: the server did not answer in time");
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    RunFrames(1);  // the answer's own consequences (a restart asked for) land
    Json state = Json::object();
    game::ReportCloud(state);
    return {true, state.value("cloud", Json::object()), {}};
}

SimSession::Answer SimSession::Help(const Json& c) {
    if (c.contains("about")) {
        if (!c["about"].is_string()) return Answer::Fail("\"about\" must be a command name");
        const SimCommand* found = FindSimCommand(c["about"].get<std::string>());
        if (!found) return Answer::Fail("unknown command \"" + c["about"].get<std::string>() + "\"");
        return {true, {{"cmd", found->name}, {"usage", found->usage}, {"available", found->run != nullptr}}, {}};
    }
    Json list = Json::array();
    for (const SimCommand& command : SimCommands()) {
        // Commands that cannot run are listed too, with "available" false.
        list.push_back({{"cmd", command.name}, {"usage", command.usage}, {"available", command.run != nullptr}});
    }
    return {true, {{"commands", list}}, {}};
}

SimSession::Answer SimSession::Quit(const Json&) {
    // Only raises the flag: Run() still writes this answer, then leaves its loop and sends the
    // game to the background.
    quit_ = true;
    return {};
}

}  // namespace app
