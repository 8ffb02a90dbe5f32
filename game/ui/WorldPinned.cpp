// Interface elements over world points.
#include "game/ui/WorldPinned.h"

#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClearPlace.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace game {
namespace {

// Canvas units a window keeps from the screen's edges and from what it steps aside for.
constexpr float kWindowGap = 12;

void PlaceOn(engine::GameObject& element, const engine::Canvas* canvas, engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !canvas) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    const engine::Vec2 at = canvas->ScreenToCanvas(screen.xy());
    element.transform().SetLocalPosition({at.x, at.y, 0});
}

engine::Rect OnScreen(const engine::Camera& camera, const engine::Rect& world) {
    const engine::Vec3 a = camera.WorldToScreenPoint({world.x, world.y, 0});
    const engine::Vec3 b = camera.WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

engine::Rect Grown(const engine::Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Where the window may stand, a little apart from the screen's edges and from what it avoids:
// clear of the controls over it and off its subject; failing that clear of the controls; failing
// that (a panel over most of the screen) at least on the screen.
std::optional<engine::Vec2> WindowPlace(const engine::Rect& wanted, const engine::Camera& camera,
                                        const engine::Canvas& canvas, const engine::Rect& subject) {
    const engine::Rect screen = canvas.screenArea();  // clear of the system's bars
    const float gap = kWindowGap * canvas.scaleFactor();
    std::vector<engine::Rect> cover;
    canvas.engine().services().ui->CoveringRects(canvas.sortingOrder, cover);
    for (engine::Rect& r : cover) r = Grown(r, gap);
    cover.push_back(Grown(OnScreen(camera, subject), gap));
    const engine::Rect inside = Grown(screen, -gap);
    if (auto at = engine::NearestClearPlace(wanted, inside, cover)) return at;
    cover.pop_back();
    if (auto at = engine::NearestClearPlace(wanted, inside, cover)) return at;
    return engine::NearestClearPlace(wanted, screen, {});
}

void FitOn(engine::GameObject& element, const engine::UiRect* rect, const engine::Canvas* canvas,
           engine::Vec3 world, const engine::Rect& subject) {
    PlaceOn(element, canvas, world);
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !canvas || !rect) return;
    const engine::Rect wanted = rect->ScreenRect();
    const std::optional<engine::Vec2> at = WindowPlace(wanted, *camera, *canvas, subject);
    if (!at) return;  // larger than the screen
    const float unitsPerPixel = 1 / canvas->scaleFactor();
    const engine::Vec3 p = element.transform().localPosition();
    element.transform().SetLocalPosition(
        {p.x + (at->x - wanted.x) * unitsPerPixel, p.y + (at->y - wanted.y) * unitsPerPixel, p.z});
}

}  // namespace

void WorldPinned::Place(engine::GameObject& element, engine::Vec3 world) {
    const engine::UiRect* rect = element.GetComponent<engine::UiRect>();
    PlaceOn(element, rect ? rect->canvas() : nullptr, world);
}

void WorldPinned::PlaceWindow(engine::GameObject& element, engine::Vec3 world, const engine::Rect& subject) {
    const engine::UiRect* rect = element.GetComponent<engine::UiRect>();
    FitOn(element, rect, rect ? rect->canvas() : nullptr, world, subject);
}

bool WorldPinned::MovesWithTheMap(const engine::GameObject& element) {
    for (const engine::Transform* t = &element.transform(); t; t = t->parent()) {
        if (const auto* pinned = t->gameObject().GetComponent<WorldPinned>(); pinned && !pinned->window) return true;
    }
    return false;
}

// Every frame the camera may have moved; the canvas search (a type test on every component up
// the parents) is what would cost, so it is done again only when the parents have changed.
void WorldPinned::LateUpdate() {
    if (!CanvasStillFound()) FindCanvas();
    if (window) {
        FitOn(gameObject(), rect_.get(), canvas_.get(), world, subject);
    } else {
        PlaceOn(gameObject(), canvas_.get(), world);
    }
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
