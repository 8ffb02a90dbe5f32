// Interface elements over world points.
#include "game/ui/WorldPinned.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace game {
namespace {

void PlaceOn(engine::GameObject& element, const engine::Canvas* canvas, engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !canvas) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    const engine::Vec2 at = canvas->ScreenToCanvas(screen.xy());
    element.transform().SetLocalPosition({at.x, at.y, 0});
}

}  // namespace

void WorldPinned::Place(engine::GameObject& element, engine::Vec3 world) {
    const engine::UiRect* rect = element.GetComponent<engine::UiRect>();
    PlaceOn(element, rect ? rect->canvas() : nullptr, world);
}

// Every frame the camera may have moved; the canvas search (a type test on every component up
// the parents) is what would cost, so it is done again only when the parents have changed.
void WorldPinned::LateUpdate() {
    if (!CanvasStillFound()) FindCanvas();
    PlaceOn(gameObject(), canvas_.get(), world);
}

bool WorldPinned::CanvasStillFound() const {
    if (!rect_ || !canvas_ || chain_.empty()) return false;
    const engine::Transform* t = &transform();
    for (const engine::Ref<engine::GameObject>& link : chain_) {
        // Is(): an object made later in a destroyed one's place is not the same link.
        if (!t || !link.Is(&t->gameObject())) return false;
        t = t->parent();
    }
    return true;
}

void WorldPinned::FindCanvas() {
    rect_ = gameObject().GetComponent<engine::UiRect>();
    canvas_ = rect_ ? rect_->canvas() : nullptr;
    chain_.clear();
    if (!canvas_) return;
    for (const engine::Transform* t = &transform(); t; t = t->parent()) {
        chain_.push_back(&t->gameObject());
        if (t == &canvas_->transform()) break;
    }
}

}  // namespace game
