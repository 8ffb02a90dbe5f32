// Records played clips for tests and the sim.
#include "platform/headless/RecordingAudioSink.h"

namespace headless {

void RecordingAudioSink::Drain(engine::AudioSystem& audio, int64_t frame) {
    audio.Drain(scratch_);
    for (const auto& r : scratch_) played_.push_back({r.clip->name, r.volume, r.source, frame});
}

std::vector<std::string> RecordingAudioSink::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& p : played_) names.push_back(p.clip);
    return names;
}

}  // namespace headless
