// What a plant shows of its work: a turning rotor, a rising puff of smoke or a pulsing glow
// while it works (its animator's "Stop" flag is clear), a still and darkened part once it stops.
#pragma once

#include "engine/anim/TweenSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PlantMotion final : public engine::Component {
public:
    enum class Kind { Spin, Smoke, Glow };

    Kind kind = Kind::Glow;
    engine::Ref<engine::SpriteRenderer> part;  // the rotor, the puff or the glow
    engine::Color tint = engine::kWhite;       // the puff's or glow's colour

    // When created: follows the building's animator.
    void Awake() override;
    // First frame: moves when the plant works.
    void Start() override;

    bool moving() const { return tween_.active(); }

private:
    void Show(bool working);
    void Move(float k);

    engine::Tween tween_;
    float base_ = 0;        // the part's local y at rest
    bool shown_ = false;    // Show has run once
    bool working_ = false;  // what it showed
};

}  // namespace game
