// The explosion effect left where a plant or generator is destroyed: a sound, three pictures, gone.
#include "game/production/Explosion_Controller.h"

#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/Sound.h"

namespace game {

void Explosion_Controller::Awake() { sound = Sound::Instance; }

void Explosion_Controller::Start() {
    if (Sound* s = sound.get()) s->ExplosionSound();
    engine().Destroy(gameObject(), kLifetime);
    StartRoutine(ShowFrames());
}

engine::Routine Explosion_Controller::ShowFrames() {
    constexpr double kFrameSeconds = kLifetime / std::size(kFrames);
    for (const char* frame : kFrames) {
        if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->sprite = frame;
        co_await engine::Wait(kFrameSeconds);
    }
}

}  // namespace game
