// Sea motion: each group's crests swell and ebb a quarter period after the one before.
#include "game/map/SeaMotion.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Deals waves in turn into four groups and sets their alpha from one linear tween that restarts
// after each 8-second pass. Start writes the first strengths itself; a wave added later keeps its
// alpha until its group's strength next changes.
void SeaMotion::Add(engine::SpriteRenderer& wave) { groups_[added_++ % kGroups].emplace_back(&wave); }

void SeaMotion::Start() {
    Move(0);
    tween_ = engine().services().tweens->Custom(*this, kSeconds, [this](float k) { Move(k); })
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart);
}

void SeaMotion::Move(float k) {
    constexpr float kTau = 6.2831853f;
    for (int g = 0; g < kGroups; ++g) {
        const float phase = k + static_cast<float>(g) / kGroups;
        // At k = 0 the groups get strengths 0, 4, 8 and 4, so alphas 0, 0.5, 1 and 0.5.
        const int s = static_cast<int>(std::lround((0.5f - 0.5f * std::cos(kTau * phase)) * kSteps));
        if (s == strengths_[size_t(g)]) continue;
        strengths_[size_t(g)] = s;
        for (const auto& wave : groups_[size_t(g)]) {
            if (engine::SpriteRenderer* sprite = wave.get()) sprite->color.a = static_cast<float>(s) / kSteps;
        }
    }
}

}  // namespace game
