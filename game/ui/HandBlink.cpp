// The tutorial hand's pulse.
#include "game/ui/HandBlink.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"

namespace game {

// Each enable starts a fresh scale tween from scale 1, and each disable kills it, since a tween
// with -1 loops has no end of its own; without a tween system the hand stays still.
void HandBlink::OnEnable() {
    transform().SetLocalScale({1, 1, 1});
    engine::TweenSystem* tweens = engine().services().tweens.get();
    if (!tweens) return;
    pulse_ = tweens->ScaleTo(transform(), kScale, kHalfBeatSeconds)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void HandBlink::OnDisable() {
    pulse_.Kill();
    transform().SetLocalScale({1, 1, 1});
}

}  // namespace game
