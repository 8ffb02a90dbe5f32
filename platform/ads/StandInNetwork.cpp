// The shared queue and player of the advertising SDK stand-ins.
#include "platform/ads/StandInNetwork.h"

#include <algorithm>
#include <memory>

namespace adsdk {
namespace {

AdPlayer* installed = nullptr;

}  // namespace

void ScriptedPlayer::Play(const std::string&, std::function<void(PlayEnd)> done) {
    switch (action) {
        case ViewerAction::Watch: done(PlayEnd::Completed); break;
        case ViewerAction::Skip: done(PlayEnd::Skipped); break;
        case ViewerAction::Fail: done(PlayEnd::Failed); break;
        case ViewerAction::Never: break;
    }
}

ScriptedPlayer& ScriptedViewer() {
    static ScriptedPlayer player;
    return player;
}

AdPlayer& CurrentPlayer() { return installed ? *installed : ScriptedViewer(); }

void InstallPlayer(AdPlayer* player) { installed = player; }

void StandInNetwork::Later(double delay, std::function<void()> fn) {
    pending_.push_back({now_ + std::max(0.0, delay), serial_++, std::move(fn)});
}

void StandInNetwork::Poll(double seconds) {
    now_ += std::max(0.0, seconds);
    for (;;) {
        auto next = std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
            return a.due != b.due ? a.due < b.due : a.serial < b.serial;
        });
        if (next == pending_.end() || next->due > now_) return;
        std::function<void()> fn = std::move(next->fn);
        pending_.erase(next);
        fn();
    }
}

void StandInNetwork::Play(std::function<void(PlayEnd)> done) {
    ++showings;
    // The player may answer at once or much later (the window's overlay); either way the SDK
    // reports it on its owner's next Poll, and never after a Reset.
    CurrentPlayer().Play(name_, [this, generation = generation_, done = std::move(done)](PlayEnd end) {
        if (generation == generation_) Later(0, [done, end] { done(end); });
    });
}

void StandInNetwork::Reset() {
    pending_.clear();
    loads = 0;
    showings = 0;
    ++generation_;
}

}  // namespace adsdk
