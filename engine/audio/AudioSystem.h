// Sounds asked for during the frame, waiting for the front end to play them (they may overlap).
// The queue is bounded: a front end that never drains loses the oldest requests, not memory.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct PlayRequest {
    AudioClipPtr clip;
    float volume = 1;
    std::string source;  // name of the source's object
};

class AudioSystem {
public:
    static constexpr size_t kMaxPending = 256;

    void Submit(const AudioClipPtr& clip, float volume, const std::string& source);
    // Moves every waiting request into `out` (cleared first), oldest first.
    void Drain(std::vector<PlayRequest>& out);
    size_t pending() const { return pending_.size(); }
    size_t dropped() const { return dropped_; }

private:
    std::deque<PlayRequest> pending_;
    size_t dropped_ = 0;
};

}  // namespace engine
