// A building's life or heat bar: a sprite of the building, placed and sized to show a fraction.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The bar's size when full; its scale (t, 1) shortens it from there.
inline constexpr engine::Vec2 kBarSize{25, 3};

// ShowBar's write, for a changed figure or the first one.
void ShowBarNow(const engine::Ref<engine::SpriteRenderer>& bar, engine::Vec2 position, engine::Vec2 scale,
                engine::Vec2& shownPosition, engine::Vec2& shownScale, bool& shown);
// Shows the bar at `position` (its centre, from the building's) and `scale`, remembered in
// `shownPosition`/`shownScale`. The sprite is written only when the figure changes (or has never
// been drawn: `shown`); only this writes it, so an unchanged figure means an unchanged bar.
// Every draw asks and the figure seldom changes, so an unchanged one costs no call.
inline void ShowBar(const engine::Ref<engine::SpriteRenderer>& bar, engine::Vec2 position, engine::Vec2 scale,
                    engine::Vec2& shownPosition, engine::Vec2& shownScale, bool& shown) {
    if (shown && position == shownPosition && scale == shownScale) return;
    ShowBarNow(bar, position, scale, shownPosition, shownScale, shown);
}

}  // namespace game
