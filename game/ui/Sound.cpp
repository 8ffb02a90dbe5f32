// The sound effects: each plays its clip once on its source unless the economy says muted.
#include "game/ui/Sound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/economy/StatsManager.h"

namespace game {

// Plays the game's effects through one registered component. Callers use the static Play, which
// does nothing when no instance is registered; each effect pairs a clip with a source and ends in
// PlayOn, where muting is checked. Awake finds only the button source; the explosion source and
// the clips must be set from outside.
void Sound::Awake() {
    Instance = this;
    buttonSource = gameObject().GetComponent<engine::AudioSource>();
}

void Sound::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void Sound::Play(void (Sound::*effect)()) {
    if (Sound* sound = Instance.get()) (sound->*effect)();
}

// Without a StatsManager the sound counts as on. Muting stops new effects only, and a missing
// source or clip is skipped silently.
void Sound::PlayOn(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipPtr& clip) {
    const StatsManager* stats = StatsManager::Instance.get();
    if (stats && stats->soundMuted) return;
    if (engine::AudioSource* s = source.get(); s && clip) s->PlayOneShot(clip);
}

void Sound::ButtonSound() { PlayOn(buttonSource, buttonClip); }
void Sound::ExplosionSound() { PlayOn(explosionSource, explosionClip); }
void Sound::MailSound() { PlayOn(buttonSource, mailClip); }
void Sound::SellSound() { PlayOn(buttonSource, sellClip); }
void Sound::DeleteSound() { PlayOn(buttonSource, deleteClip); }
void Sound::PlaceFrameAndRenewSound() { PlayOn(buttonSource, placeFrameClip); }
void Sound::BuildSound() { PlayOn(buttonSource, buildClip); }
void Sound::WrongSound() { PlayOn(buttonSource, wrongClip); }

}  // namespace game
