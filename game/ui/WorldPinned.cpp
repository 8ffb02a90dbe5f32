// Interface elements over world points.
#include "game/ui/WorldPinned.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace game {

void WorldPinned::Place(engine::GameObject& element, engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::UiRect* rect = element.GetComponent<engine::UiRect>();
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!camera || !canvas) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    const engine::Vec2 at = canvas->ScreenToCanvas(screen.xy());
    element.transform().SetLocalPosition({at.x, at.y, 0});
}

}  // namespace game
