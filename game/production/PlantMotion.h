// What a plant shows of its work: a turning rotor, a rising puff of smoke or a pulsing glow
// while it works (its animator's "Stop" flag is clear), a still and darkened part once it stops.
// The moving part is posed when the sprites are drawn, so a map of working plants costs nothing
// per frame until it is looked at.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteMotion.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PlantMotion final : public engine::Component, public engine::SpriteMotion {
public:
    enum class Kind { Spin, Smoke, Glow };

    Kind kind = Kind::Glow;
    engine::Ref<engine::SpriteRenderer> part;  // the rotor, the puff or the glow
    engine::Color tint = engine::kWhite;       // the puff's or glow's colour

    // When created: follows the building's animator.
    void Awake() override;
    // First frame: moves when the plant works.
    void Start() override;
    void OnDestroy() override;
    // The part at this moment of its loop.
    void Pose(double gameTime) override;

    bool moving() const { return shown_ && working_; }

private:
    void Show(bool working);
    void Move(float k);

    double startedAt_ = 0;  // game time the loop began
    float base_ = 0;        // the part's offset y at rest
    bool shown_ = false;    // Show has run once
    bool working_ = false;  // what it showed
};

}  // namespace game
