// Writing a bar's transform, once per change.
#include "game/production/StatusBar.h"

#include "engine/core/GameObject.h"

namespace game {

// Remembers the figure even when the bar object is gone, but sets shown only after a real write,
// so until the first one ShowBar keeps calling here.
void ShowBarNow(const engine::Ref<engine::GameObject>& bar, engine::Vec2 position, engine::Vec2 scale,
                engine::Vec2& shownPosition, engine::Vec2& shownScale, bool& shown) {
    shownPosition = position;
    shownScale = scale;
    engine::GameObject* object = bar.get();
    if (!object) return;
    object->transform().SetLocalPosition({position.x, position.y, 0});
    object->transform().SetLocalScale({scale.x, scale.y, 0});
    shown = true;
}

}  // namespace game
