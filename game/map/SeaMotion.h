// The sea's small motion: its wave crests fade in and out group after group, on one looping
// tween; a group's sprites are written only when its (stepped) strength changes.
#pragma once

#include <array>
#include <vector>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class SeaMotion final : public engine::Component {
public:
    static constexpr int kGroups = 4;
    static constexpr int kSteps = 8;  // strengths 0 … kSteps
    static constexpr float kSeconds = 8;

    // Waves join the groups in turn.
    void Add(engine::SpriteRenderer& wave);
    // First frame: the sea starts moving.
    void Start() override;

    int strength(int group) const { return strengths_[size_t(group)]; }
    bool moving() const { return tween_.active(); }

private:
    void Move(float k);

    std::array<std::vector<engine::Ref<engine::SpriteRenderer>>, kGroups> groups_;
    std::array<int, kGroups> strengths_{-1, -1, -1, -1};
    size_t added_ = 0;
    engine::Tween tween_;
};

}  // namespace game
