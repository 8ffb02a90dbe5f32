// Plant motion: a working plant's part is posed from game time whenever the sprites are drawn.
#include "game/production/PlantMotion.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRegistry.h"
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
    if (const engine::SpriteRenderer* sprite = part.get()) base_ = sprite->offset.y;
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
    engine::SpriteRegistry& sprites = *engine().services().sprites;
    if (!working) {
        sprites.RemoveMotion(this);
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
    startedAt_ = engine().clock().time();
    sprites.AddMotion(this);
}

void PlantMotion::OnDestroy() { engine().services().sprites->RemoveMotion(this); }

void PlantMotion::Pose(double gameTime) {
    const double seconds = kind == Kind::Spin ? kThirdSeconds : kind == Kind::Smoke ? kPuffSeconds : kPulseSeconds;
    const double loops = std::max(0.0, gameTime - startedAt_) / seconds;
    const double whole = std::floor(loops);
    const auto t = static_cast<float>(loops - whole);
    if (kind != Kind::Glow) {
        Move(t);
        return;
    }
    // The glow swells for one loop and ebbs the next.
    const bool ebbing = std::fmod(whole, 2.0) == 1.0;
    Move(engine::Evaluate(engine::Ease::InOutSine, ebbing ? 1 - t : t));
}

void PlantMotion::Move(float k) {
    engine::SpriteRenderer* sprite = part.get();
    if (!sprite) return;
    switch (kind) {
        case Kind::Spin: {
            const float angle = -kSpinStep * std::floor(k * kThird / kSpinStep);  // clockwise
            if (angle != sprite->angle) sprite->angle = angle;
            break;
        }
        case Kind::Smoke: {
            sprite->offset.y = base_ + kPuffRise * k;
            sprite->scale = 0.45f + 0.55f * k;
            sprite->color.a = tint.a * (k < 0.2f ? k / 0.2f : (1 - k) / 0.8f);
            break;
        }
        case Kind::Glow:
            sprite->scale = 0.85f + 0.2f * k;
            sprite->color.a = tint.a * (0.3f + 0.7f * k);
            break;
    }
}

}  // namespace game
