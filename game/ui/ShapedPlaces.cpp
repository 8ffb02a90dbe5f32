// The portrait and landscape layouts of a canvas.
#include "game/ui/ShapedPlaces.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace game::ui {

namespace {
// Keeps a portrait and a landscape place for each registered object and applies the one that suits
// the window. Follow() does its work only when the shape turns: the canvas reference changes
// first, then the objects move, then the listeners run and find the new places set. Add() and
// OnShape() apply the current shape at once, so registering after a turn works too. FitScale()
// takes the smaller of the two ratios, the largest scale at which the whole reference still fits.
float FitScale(engine::Vec2 reference, const engine::Rect& safe) {
    return std::min(safe.width / reference.x, safe.height / reference.y);
}
}  // namespace

Shape ShapeOf(const engine::Screen& screen) {
    const engine::Rect safe = screen.SafeRect();
    // The comparison is strict, so equal scales give portrait.
    return FitScale(kLandscapeReference, safe) > FitScale(kReference, safe) ? Shape::Landscape
                                                                            : Shape::Portrait;
}

engine::Vec2 ReferenceOf(Shape shape) {
    return shape == Shape::Landscape ? kLandscapeReference : kReference;
}

void ShapedPlaces::Add(engine::GameObject& object, const Place& landscape) {
    const auto* r = object.GetComponent<engine::UiRect>();
    if (!r) return;
    // The portrait place is copied from the object before Put() can overwrite it. Adding the same
    // object again in landscape would record its landscape place as the portrait one.
    Entry entry{&object,
                {r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition(), r->sizeDelta},
                landscape};
    if (shape_ == Shape::Landscape) Put(object, landscape);
    entries_.push_back(std::move(entry));
}

void ShapedPlaces::OnShape(const engine::Object& owner, std::function<void(Shape)> apply) {
    // This call has to come before the move below, which empties apply of its target.
    apply(shape_);
    listeners_.push_back({owner.handle(), std::move(apply)});
}

ShapedPlaces* ShapedPlaces::Of(engine::GameObject& object) {
    for (engine::Transform* t = &object.transform(); t; t = t->parent()) {
        // The search ends at the nearest canvas even if that one has no ShapedPlaces; canvases
        // further up are not asked.
        if (t->gameObject().GetComponent<engine::Canvas>())
            return t->gameObject().GetComponent<ShapedPlaces>();
    }
    return nullptr;
}

void ShapedPlaces::Follow() {
    const Shape now = ShapeOf(*engine().services().screen);
    if (now == shape_) return;
    shape_ = now;
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>())
        canvas->referenceResolution = ReferenceOf(now);
    for (const Entry& e : entries_) {
        if (engine::GameObject* g = e.object.get())
            Put(*g, now == Shape::Landscape ? e.landscape : e.portrait);
    }
    for (const Listener& l : listeners_) {
        // Listeners stay in the list after their owner is gone; this test keeps their callbacks
        // from running.
        if (l.owner.Alive()) l.apply(now);
    }
}

void ShapedPlaces::Put(engine::GameObject& object, const Place& place) {
    if (auto* r = object.GetComponent<engine::UiRect>()) PlaceRect(*r, place);
}

}  // namespace game::ui
