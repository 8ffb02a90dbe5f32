// The glow follows the heat store in a short ease, so a once-a-second store reads as a fill.
#include "game/production/HeatGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {
constexpr float kEaseSeconds = 0.6f;
// A store that fills a little each second would start a new ease every second; steps this
// small do not show, so the glow waits until the level has moved further (or empties or fills).
constexpr float kVisibleStep = 1.0f / 32;

bool HardlyMoved(float from, float to) {
    return to > 0 && to < 1 && std::abs(to - from) < kVisibleStep;
}
}

void HeatGlow::Show(float level) {
    level = std::clamp(level, 0.0f, 1.0f);
    if (level == level_ || HardlyMoved(level_, level)) return;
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
    sprite->scale = scale;
}

}  // namespace game
