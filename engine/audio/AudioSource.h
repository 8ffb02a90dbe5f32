// A place sounds are played from: a clip, volume and mute; PlayOneShot lets sounds overlap.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;  // 0..1
    bool mute = false;

    void Play();  // plays `clip`
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
};

}  // namespace engine
