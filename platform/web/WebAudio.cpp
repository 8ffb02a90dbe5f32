// Play requests to the page; clips are handed over the first time they play.
#include "platform/web/WebAudio.h"

#include <algorithm>

#include "platform/web/PageCalls.h"

namespace web {

int WebAudio::Id(const engine::AudioClipPtr& clip) {
    const auto it = ids_.find(clip.get());
    if (it != ids_.end()) return it->second.second;
    const int id = static_cast<int>(ids_.size());
    ids_.emplace(clip.get(), std::make_pair(clip, id));
    vm_clip_define(id, clip->samples.data(), static_cast<int>(clip->samples.size()), clip->sampleRate);
    return id;
}

void WebAudio::PlayQueued(engine::AudioSystem& audio) {
    audio.Drain(requests_);
    for (const engine::PlayRequest& r : requests_) {
        if (!r.clip || r.clip->samples.empty() || r.volume <= 0) continue;
        vm_clip_play(Id(r.clip), std::min(r.volume, 1.0f));
    }
}

}  // namespace web
