// Counting HUD numbers.
#include "game/ui/CountUp.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

// CountTo writes the final value into the text and sets up a run from from_ to to_; Update
// advances it each frame, and Draw puts the figure in between into shownText. elapsed_ at kSeconds
// means that no run is going on, which is also the starting state.
void CountUp::CountTo(double value, Format format) {
    format_ = std::move(format);
    engine::Text* text = gameObject().GetComponent<engine::Text>();
    if (text) text->text = format_(value);
    // An infinite or not-a-number end would spoil the interpolation, so such a value is shown
    // directly, and so is the next one after it.
    if (!started_ || !std::isfinite(value) || !std::isfinite(shown_)) {
        started_ = true;
        from_ = to_ = shown_ = value;
        elapsed_ = kSeconds;
        Draw();
        return;
    }
    // The same target again leaves the run alone; restarting it on each call would keep the number
    // from arriving.
    if (value == to_) return;
    // A run interrupted at 150 on its way from 100 to 200 goes on from 150, without a jump.
    from_ = shown_;
    to_ = value;
    elapsed_ = 0;
    Draw();
}

void CountUp::Update() {
    if (elapsed_ >= kSeconds) return;
    elapsed_ = std::min(kSeconds, elapsed_ + engine::Time::deltaTime());
    const double k = engine::Evaluate(engine::Ease::OutQuad, static_cast<float>(elapsed_ / kSeconds));
    // The last frame takes to_ itself, so no rounding error of the interpolation remains.
    shown_ = elapsed_ >= kSeconds ? to_ : from_ + (to_ - from_) * k;
    Draw();
}

void CountUp::Draw() {
    engine::Text* text = gameObject().GetComponent<engine::Text>();
    if (!text) return;
    if (elapsed_ >= kSeconds || !format_) {
        text->shownText.clear();
    } else {
        text->shownText = format_(shown_);
    }
}

}  // namespace game
