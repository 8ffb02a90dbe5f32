// What the two in-process advertising SDK stand-ins share: their fill and latency settings,
// the player that "shows" an advertisement, and a queue of callbacks delivered when polled.
// Callbacks never run inside a call into the SDK: they wait for the owner's next Poll, as a
// real SDK's answers arrive later from elsewhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace adsdk {

// How a showing ended for the viewer.
enum class PlayEnd { Completed, Skipped, Failed };

// Shows an advertisement to the viewer: the window's overlay, or a scripted viewer in tests.
class AdPlayer {
public:
    virtual ~AdPlayer() = default;
    // Calls `done` once when the showing ends (never, for a viewer that walks away).
    virtual void Play(const std::string& network, std::function<void(PlayEnd)> done) = 0;
};

// What a scripted viewer does with every showing.
enum class ViewerAction { Watch, Skip, Fail, Never };

// The viewer of a desktop without a window: acts at once as scripted.
class ScriptedPlayer : public AdPlayer {
public:
    ViewerAction action = ViewerAction::Watch;
    void Play(const std::string& network, std::function<void(PlayEnd)> done) override;
};

class StandInNetwork {
public:
    // Settings of the device, not of a game: they survive restarts.
    bool fill = false;
    double latency = 0;  // seconds until a load or initialisation answers

    explicit StandInNetwork(std::string name) : name_(std::move(name)) {}

    // Delivers every callback that is due after `seconds` more have passed, in the order
    // they were queued (also those queued while delivering).
    void Poll(double seconds);
    // Queues a callback `delay` seconds from now.
    void Later(double delay, std::function<void()> fn);
    // Hands a showing to the player; `done` is queued for the next Poll once it ends.
    void Play(std::function<void(PlayEnd)> done);
    // A new process: queued callbacks and counters go, the settings stay.
    void Reset();

    const std::string& name() const { return name_; }
    int loads = 0;     // load requests received
    int showings = 0;  // showings handed to the player

private:
    struct Pending {
        double due;
        uint64_t serial;
        std::function<void()> fn;
    };
    std::string name_;
    double now_ = 0;
    uint64_t serial_ = 0;
    uint64_t generation_ = 0;
    std::vector<Pending> pending_;
};

// The player every stand-in shows through: the window installs its overlay, else the scripted one.
AdPlayer& CurrentPlayer();
ScriptedPlayer& ScriptedViewer();
void InstallPlayer(AdPlayer* player);  // null: back to the scripted viewer

}  // namespace adsdk
