// `voltmere sim`: the game without a window, driven by one JSON command per line and
// answering each with one JSON line.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/boot/GameHost.h"
#include "engine/core/Math.h"
#include "platform/os/ManualClock.h"

namespace engine {
struct Services;
}

namespace app {

class SimSession {
public:
    using Json = nlohmann::json;

    struct Answer {
        bool ok = true;
        Json body = Json::object();
        std::string error;
        static Answer Fail(std::string why) { return {false, Json::object(), std::move(why)}; }
    };

    explicit SimSession(GameOptions options);
    // Starts the game; false with a message when it cannot start.
    bool Start(std::string& error);

    // Runs every line of `in`, writing one answer line per command to `out`, until a quit
    // command or the end of input; then the game goes to the background (and saves).
    void Run(std::istream& in, std::ostream& out);
    // One line: the answer as it would be printed (without the newline).
    std::string HandleLine(const std::string& line, int lineNumber);
    bool quitRequested() const { return quit_; }

    GameHost& host() { return *host_; }
    os::ManualClock& clock() { return clock_; }

    // The commands (see SimCommands.cpp for the table and docs/sim.md for the protocol).
    Answer Frames(const Json& c);
    Answer Advance(const Json& c);
    Answer Clock(const Json& c);
    Answer Pause(const Json& c);
    Answer Resume(const Json& c);
    Answer Restart(const Json& c);
    Answer State(const Json& c);
    Answer Prefs(const Json& c);
    Answer Help(const Json& c);
    Answer Press(const Json& c);
    Answer Text(const Json& c);
    Answer Ui(const Json& c);
    Answer Key(const Json& c);
    Answer Tap(const Json& c);
    Answer Drag(const Json& c);
    Answer Finger(const Json& c);
    Answer Hold(const Json& c);
    Answer CameraCommand(const Json& c);
    Answer Map(const Json& c);
    Answer Set(const Json& c);
    Answer Ads(const Json& c);
    Answer Notify(const Json& c);
    Answer Services(const Json& c);
    Answer Clipboard(const Json& c);
    Answer Cloud(const Json& c);
    Answer ScreenCommand(const Json& c);
    Answer Quit(const Json& c);

private:
    Answer Dispatch(const Json& command);
    void RunFrames(int64_t n);
    void MoveDeviceClock(int64_t nanos);  // uptime and wall clock together
    engine::Services& services();
    // The screen point of a command's "tile", "world" or "screen"; false if off the screen.
    bool ScreenPointOf(const Json& c, engine::Vec2& screen, std::string& error);

    GameOptions options_;
    os::ManualClock clock_;
    std::unique_ptr<GameHost> host_;
    int64_t utcCarryNanos_ = 0;
    std::vector<std::string> openedAddresses_;
    std::vector<std::string> capturedScreens_;  // every picture the game asked for, by file name
    std::vector<std::string> sharedPictures_;   // every picture handed to the share action
    std::string clipboard_;  // the game's clipboard: what it copied, or what a bot put there
    bool quit_ = false;
    bool pressLanded_ = false;  // a press reached a control since the last frame
};

}  // namespace app
