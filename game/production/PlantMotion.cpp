// Plant motion: one looping tween per working plant, killed when the plant stops.
#include "game/production/PlantMotion.h"

#include <cmath>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "game/production/Plant.h"

namespace game {
namespace {

// Three blades look the same after a third of a turn, so the rotor turns a third over and over,
// in steps: a step is written (and drawn) only when it changes.
constexpr float kThirdSeconds = 0.6f;
constexpr float kThird = 120;
constexpr float kSpinStep = 10;        // degrees
constexpr float kPuffSeconds = 2.4f;   // a puff rises and fades
constexpr float kPulseSeconds = 1.6f;  // a glow swells (then ebbs as long again)
constexpr float kPuffRise = 9;         // world units

}  // namespace

void PlantMotion::Awake() {
    if (const engine::SpriteRenderer* sprite = part.get()) base_ = sprite->transform().localPosition().y;
    auto* anim = gameObject().GetComponent<engine::Animator>();
    if (!anim) return;
    engine::Ref<PlantMotion> self(this);
    anim->OnBool(Plant::kStopFlag, [self](bool stop) {
        if (PlantMotion* m = self.get()) m->Show(!stop);
    });
}

void PlantMotion::Start() {
    const auto* anim = gameObject().GetComponent<engine::Animator>();
    Show(!(anim && anim->GetBool(Plant::kStopFlag)));
}

void PlantMotion::Show(bool working) {
    engine::SpriteRenderer* sprite = part.get();
    if (!sprite || (shown_ && working == working_)) return;
    shown_ = true;
    working_ = working;
    if (!working) {
        tween_.Kill();
        if (kind == Kind::Spin) {
            const Plant* plant = gameObject().GetComponent<Plant>();
            sprite->color = plant ? plant->inactiveColor : tint;
        } else {
            sprite->visible = false;
        }
        return;
    }
    sprite->color = tint;
    sprite->visible = true;
    engine::TweenSystem& tweens = *engine().services().tweens;
    const float seconds = kind == Kind::Spin ? kThirdSeconds : kind == Kind::Smoke ? kPuffSeconds : kPulseSeconds;
    tween_ = tweens.Custom(*this, seconds, [this](float k) { Move(k); })
                 .SetEase(kind == Kind::Glow ? engine::Ease::InOutSine : engine::Ease::Linear)
                 .SetLoops(-1, kind == Kind::Glow ? engine::LoopType::Yoyo : engine::LoopType::Restart);
}

void PlantMotion::Move(float k) {
    engine::SpriteRenderer* sprite = part.get();
    if (!sprite) return;
    engine::Transform& t = sprite->transform();
    switch (kind) {
        case Kind::Spin: {
            const float angle = -kSpinStep * std::floor(k * kThird / kSpinStep);  // clockwise
            if (angle != sprite->angle) sprite->angle = angle;
            break;
        }
        case Kind::Smoke: {
            const engine::Vec3 p = t.localPosition();
            t.SetLocalPosition({p.x, base_ + kPuffRise * k, p.z});
            t.SetLocalScale({0.45f + 0.55f * k, 0.45f + 0.55f * k, 1});
            sprite->color.a = tint.a * (k < 0.2f ? k / 0.2f : (1 - k) / 0.8f);
            break;
        }
        case Kind::Glow:
            t.SetLocalScale({0.85f + 0.2f * k, 0.85f + 0.2f * k, 1});
            sprite->color.a = tint.a * (0.3f + 0.7f * k);
            break;
    }
}

}  // namespace game
