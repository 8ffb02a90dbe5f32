// Rectangle layout: each element is placed in its parent's rectangle by anchors and pivot.
#include "engine/ui/UiRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Where a node sits in canvas space: its pivot point, cumulative scale and local rectangle
// (relative to the pivot, in the node's own units).
struct Placement {
    Vec2 pivotPoint{};
    Vec2 scale{1, 1};
    Rect local{};
};

// Recurses up to the nearest canvas, whose rectangle starts at (0, 0) with scale 1, then places
// each node inside the result for its parent. A tree with no canvas starts from an empty rectangle
// at the origin.
Placement PlacementOf(const Transform& t) {
    const GameObject& g = t.gameObject();
    if (const Canvas* c = g.GetComponent<Canvas>()) {
        const Vec2 s = c->size();
        return {{0, 0}, {1, 1}, {0, 0, s.x, s.y}};
    }
    const Placement parent = t.parent() ? PlacementOf(*t.parent()) : Placement{};
    const Vec2 pos = t.localPosition().xy();
    const Vec3 ls = t.localScale();
    const Vec2 scale{parent.scale.x * ls.x, parent.scale.y * ls.y};
    const UiRect* r = g.GetComponent<UiRect>();
    if (!r) {
        // A plain grouping object stretches over its parent, shifted by its position.
        const Vec2 at = parent.pivotPoint + Vec2{pos.x * parent.scale.x, pos.y * parent.scale.y};
        // Dividing by the node's own scale cancels the scale its children inherit, so the group
        // still covers its parent's area: 200 wide at scale 2 is held as 100. A zero scale leaves
        // the value undivided.
        auto unscale = [](float v, float k) { return k != 0 ? v / k : v; };
        const Rect l{unscale(parent.local.x, ls.x), unscale(parent.local.y, ls.y),
                     unscale(parent.local.width, ls.x), unscale(parent.local.height, ls.y)};
        return {at, scale, l};
    }
    const Rect& p = parent.local;
    const float ax0 = p.x + r->anchorMin.x * p.width, ax1 = p.x + r->anchorMax.x * p.width;
    const float ay0 = p.y + r->anchorMin.y * p.height, ay1 = p.y + r->anchorMax.y * p.height;
    // With a parent from x -200, 400 wide, anchors 0 and 1 and sizeDelta.x -20, the anchor box
    // runs from -200 to 200 and w is 380.
    const float w = (ax1 - ax0) + r->sizeDelta.x, h = (ay1 - ay0) + r->sizeDelta.y;
    const Vec2 inParent{ax0 + (ax1 - ax0) * r->pivot.x + pos.x, ay0 + (ay1 - ay0) * r->pivot.y + pos.y};
    // The parent's scale moves the pivot point; the node's own scale acts on its rectangle about
    // that point and does not shift it.
    const Vec2 at = parent.pivotPoint + Vec2{inParent.x * parent.scale.x, inParent.y * parent.scale.y};
    return {at, scale, {-r->pivot.x * w, -r->pivot.y * h, w, h}};
}

}  // namespace

Vec2 UiRect::anchoredPosition() const { return transform().localPosition().xy(); }

void UiRect::SetAnchoredPosition(Vec2 p) {
    const Vec3 old = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, old.z});
}

Rect UiRect::CanvasRect() const {
    const Placement pl = PlacementOf(transform());
    float x = pl.pivotPoint.x + pl.local.x * pl.scale.x, y = pl.pivotPoint.y + pl.local.y * pl.scale.y;
    float w = pl.local.width * pl.scale.x, h = pl.local.height * pl.scale.y;
    // A negative scale mirrors the rectangle: x 10 with width -30 becomes x -20 with width 30, so
    // callers get the lower corner and a positive size.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    return {x, y, w, h};
}

Rect UiRect::ScreenRect() const {
    const Rect r = CanvasRect();
    const Canvas* c = canvas();
    // With no canvas there is no scale factor to apply, so the canvas units are returned as they
    // are.
    if (!c) return r;
    const float k = c->scaleFactor();
    const Vec2 at = c->CanvasToScreen({r.x, r.y});
    return {at.x, at.y, r.width * k, r.height * k};
}

Canvas* UiRect::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

}  // namespace engine
