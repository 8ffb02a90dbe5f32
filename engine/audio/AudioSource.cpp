// Play requests from a source go to the engine's audio system.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"

namespace engine {

void AudioSource::Play() { PlayOneShot(clip); }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (mute || !isActiveAndEnabled()) return;
    engine().services().audio->Submit(oneShot, volume * volumeScale, gameObject().name());
}

}  // namespace engine
