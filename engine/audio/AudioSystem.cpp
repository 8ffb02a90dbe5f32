// The play-request queue.
#include "engine/audio/AudioSystem.h"

#include "engine/log/Log.h"

namespace engine {

// Submit queues requests with their volume clamped to 0..1, and Drain hands them over and empties
// the queue.
void AudioSystem::Submit(const AudioClipPtr& clip, float volume, const std::string& source) {
    if (!clip) {
        Log::Warn("sound asked for on \"{}\" without a clip", source);
        return;
    }
    // At 256 waiting requests the oldest makes room for the new one, and dropped_ counts the loss.
    if (pending_.size() >= kMaxPending) {
        pending_.pop_front();
        ++dropped_;
    }
    pending_.push_back({clip, volume < 0 ? 0 : (volume > 1 ? 1 : volume), source});
}

void AudioSystem::Drain(std::vector<PlayRequest>& out) {
    // Moving leaves emptied requests behind in the queue, so the clear below is still needed.
    out.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
}

}  // namespace engine
