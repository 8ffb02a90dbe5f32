// The glow follows the heat store in a short ease, so a once-a-second store reads as a fill.
#include "game/production/HeatGlow.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {
constexpr float kEaseSeconds = 0.6f;
}

void HeatGlow::Show(float level) {
    level = std::clamp(level, 0.0f, 1.0f);
    if (level == level_) return;
    level_ = level;
    const float fromAlpha = alpha_, fromScale = scale_;
    const float toAlpha = level > 0 ? tint.a * (0.25f + 0.75f * level) : 0;
    const float toScale = kEmptyScale + 0.5f * level;
    tween_.Kill();
    tween_ = engine().services().tweens->Custom(*this, kEaseSeconds, [=, this](float k) {
        Apply(fromAlpha + (toAlpha - fromAlpha) * k, fromScale + (toScale - fromScale) * k);
    });
}

void HeatGlow::Apply(float alpha, float scale) {
    alpha_ = alpha;
    scale_ = scale;
    engine::SpriteRenderer* sprite = part.get();
    if (!sprite) return;
    sprite->color = {tint.r, tint.g, tint.b, alpha};
    sprite->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace game
