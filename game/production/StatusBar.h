// A building's life or heat bar: a child object moved and scaled to show a fraction.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// ShowBar's write, for a changed figure or the first one.
void ShowBarNow(const engine::Ref<engine::GameObject>& bar, engine::Vec2 position, engine::Vec2 scale,
                engine::Vec2& shownPosition, engine::Vec2& shownScale, bool& shown);
// Shows the bar at `position` and `scale`, remembered in `shownPosition`/`shownScale`. The bar's
// transform is written only when the figure changes (or has never been drawn: `shown`); only this
// writes it, so an unchanged figure means an unchanged bar.
// Every step asks and the figure seldom changes, so an unchanged one costs no call.
inline void ShowBar(const engine::Ref<engine::GameObject>& bar, engine::Vec2 position, engine::Vec2 scale,
                    engine::Vec2& shownPosition, engine::Vec2& shownScale, bool& shown) {
    if (shown && position == shownPosition && scale == shownScale) return;
    ShowBarNow(bar, position, scale, shownPosition, shownScale, shown);
}

}  // namespace game
