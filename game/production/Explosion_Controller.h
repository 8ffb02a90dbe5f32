// The explosion effect left where a plant or generator is destroyed: a sound, three pictures, gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class Sound;

class Explosion_Controller : public engine::Component {
public:
    static constexpr double kLifetime = 0.6;
    // The effect's pictures, shown one after another over its lifetime.
    static constexpr const char* kFrames[] = {"explosion_0", "explosion_1", "explosion_2"};

    engine::Ref<Sound> sound;

    // When created: the game's sound component.
    void Awake() override;
    // First frame: the bang, the pictures, and the effect removes itself.
    void Start() override;

private:
    engine::Routine ShowFrames();
};

}  // namespace game
