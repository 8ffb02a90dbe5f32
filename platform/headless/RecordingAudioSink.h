// The headless "speaker": takes the engine's play requests each frame and remembers them.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace headless {

class RecordingAudioSink {
public:
    struct Played {
        std::string clip;
        float volume;
        std::string source;
        int64_t frame;
    };

    // Call once per frame (after rendering), like the window's mixer would.
    void Drain(engine::AudioSystem& audio, int64_t frame);
    const std::vector<Played>& played() const { return played_; }
    std::vector<std::string> ClipNames() const;
    void Clear() { played_.clear(); }

private:
    std::vector<engine::PlayRequest> scratch_;
    std::vector<Played> played_;
};

}  // namespace headless
