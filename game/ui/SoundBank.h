// The game's sound clips, synthesized at start-up from short recipes (no sound files ship).
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

struct SoundBank {
    engine::AudioClipPtr buttonClip;
    engine::AudioClipPtr explosionClip;
    engine::AudioClipPtr sellClip;
    engine::AudioClipPtr notEnoughMoneyClip;  // kept for the Sound component; nothing plays it
    engine::AudioClipPtr mailClip;
    engine::AudioClipPtr deleteClip;
    engine::AudioClipPtr placeFrameClip;
    engine::AudioClipPtr buildClip;
    engine::AudioClipPtr wrongClip;

    static SoundBank Synthesize(int sampleRate = 44100);

    // Every clip, in the order of the fields above.
    std::vector<engine::AudioClipPtr> All() const;
};

}  // namespace game
