// A generator's glow: brighter and larger the fuller its heat store, easing to each new level.
#pragma once

#include "engine/anim/TweenSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class HeatGlow final : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> part;
    engine::Color tint = engine::kWhite;

    // level 0 (empty: no glow) to 1 (full); nothing is written while it stays the same.
    void Show(float level);
    float level() const { return level_; }

private:
    void Apply(float alpha, float scale);

    float level_ = 0;
    float alpha_ = 0, scale_ = kEmptyScale;
    engine::Tween tween_;
    static constexpr float kEmptyScale = 0.7f;
};

}  // namespace game
