// The game's sound effects: one call per effect, nothing played while the sound is muted.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class Sound : public engine::Component {
public:
    static inline engine::Ref<Sound> Instance;

    engine::Ref<engine::AudioSource> explosionSource;
    engine::Ref<engine::AudioSource> buttonSource;  // the source beside this component
    engine::AudioClipPtr buttonClip, explosionClip, sellClip, notEnoughMoneyClip, mailClip, deleteClip,
        placeFrameClip, buildClip, wrongClip;

    void Awake() override;
    void OnDestroy() override;

    void ButtonSound();
    void ExplosionSound();
    void MailSound();
    void SellSound();
    void DeleteSound();
    void PlaceFrameAndRenewSound();
    void BuildSound();
    void WrongSound();

    // Plays an effect when the sound component is there: Sound::Play(&Sound::SellSound).
    static void Play(void (Sound::*effect)());

private:
    // Effects overlap: each is a one-shot on its source.
    void PlayOn(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipPtr& clip);
};

}  // namespace game
