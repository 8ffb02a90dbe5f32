// Writing a bar's sprite, once per change.
#include "game/production/StatusBar.h"

#include "engine/render/SpriteRenderer.h"

namespace game {

void ShowBarNow(const engine::Ref<engine::SpriteRenderer>& bar, engine::Vec2 position, engine::Vec2 scale,
                engine::Vec2& shownPosition, engine::Vec2& shownScale, bool& shown) {
    // Remembered even without a sprite, but `shown` is left as it was, so a bar not yet drawn is
    // tried again at the next ShowBar call.
    shownPosition = position;
    shownScale = scale;
    engine::SpriteRenderer* sprite = bar.get();
    if (!sprite) return;
    sprite->offset = position;
    sprite->size = {kBarSize.x * scale.x, kBarSize.y * scale.y};
    shown = true;
}

}  // namespace game
