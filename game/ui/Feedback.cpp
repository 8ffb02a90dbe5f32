// Feedback tweens.
#include "game/ui/Feedback.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/Sound.h"

namespace game {
namespace {

// Answers player actions with short tweens and sounds: a label that rises and fades away, a wobble
// of the pressed element, and a refusal that joins the wrong sound to that wobble. Both motions
// first kill the earlier tweens on their target and reset its pose, so quick repeats start afresh
// instead of adding up. Without a rect or a tween system the motion is skipped.
engine::TweenSystem* Tweens(engine::Engine& engine) { return engine.services().tweens.get(); }

}  // namespace

void RiseAndFade(engine::Text& label, std::string text) {
    engine::GameObject& g = label.gameObject();
    engine::UiRect* rect = g.GetComponent<engine::UiRect>();
    engine::TweenSystem* tweens = Tweens(g.engine());
    label.text = std::move(text);
    label.color.a = 1;
    g.SetActive(true);
    if (!rect || !tweens) return;
    tweens->KillAll(g);  // its rise and its fade
    rect->SetAnchoredPosition({0, 0});
    // The completion callback keeps a Ref and tests it, because the object may be gone by the time
    // the rise ends.
    const engine::Ref<engine::GameObject> ref(&g);
    tweens->Custom(*rect, kRiseSeconds, [rect](float k) { rect->SetAnchoredPosition({0, kRiseHeight * k}); })
        .OnComplete([ref] {
            if (engine::GameObject* o = ref.get()) o->SetActive(false);
        });
    tweens->FadeTo(label, 0, kRiseSeconds);
}

void Shake(engine::GameObject& element) {
    engine::UiRect* rect = element.GetComponent<engine::UiRect>();
    engine::TweenSystem* tweens = Tweens(element.engine());
    if (!rect || !tweens) return;
    tweens->KillAll(*rect);
    // A wobble killed midway leaves the element tilted, so the angle returns to 0 before the next
    // one starts.
    rect->rotation = 0;
    tweens->PunchRotation(*rect, kShakeDegrees, kShakeSeconds);
}

void Refuse(engine::GameObject& pressed) {
    Sound::Play(&Sound::WrongSound);
    Shake(pressed);
}

void DeclinePress(engine::Engine& engine, std::string reason) {
    if (engine::UiSystem* ui = engine.services().ui.get()) ui->DeclinePress(std::move(reason));
}

void RefusePress(engine::Engine& engine, std::string reason) {
    DeclinePress(engine, std::move(reason));
    if (engine::GameObject* pressed = engine.services().ui->selected()) {
        Refuse(*pressed);
    } else {
        // With nothing selected there is no element to shake, so the sound alone answers.
        Sound::Play(&Sound::WrongSound);
    }
}

}  // namespace game
