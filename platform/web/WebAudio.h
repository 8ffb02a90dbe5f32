// The game's synthesized clips played through the page's WebAudio: each clip's samples go
// to the page once, then every play request is one call.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace web {

class WebAudio {
public:
    void PlayQueued(engine::AudioSystem& audio);

private:
    int Id(const engine::AudioClipPtr& clip);

    // Kept alive so that a clip's address never names another clip.
    std::unordered_map<const engine::AudioClip*, std::pair<engine::AudioClipPtr, int>> ids_;
    std::vector<engine::PlayRequest> requests_;
};

}  // namespace web
