// Hit testing, finger dispatch to buttons, and the id-based view used by the sim.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Ease.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Compares the drawn height, which includes any pop scale, with the height in canvas units, which
// does not: 75 pixels for 50 units gives 1.5. A rectangle with no height cannot give a ratio, so
// the canvas scale factor stands in.
float UiDrawItem::PixelsPerUnit() const {
    if (!rect) return 1;
    const Rect unscaled = rect->CanvasRect();
    if (unscaled.height > 0) return screenRect.height / unscaled.height;
    return rect->canvas() ? rect->canvas()->scaleFactor() : 1.0f;
}

Color UiDrawItem::LetterColor() const {
    Color c = graphic ? graphic->color : kWhite;
    // Weighted brightness from 0 to 1: pure red gives 0.3 and counts as dark, pure green gives
    // 0.59 and does not. Dark letters on a dimmed button turn white but keep their own alpha,
    // which the panel fade then multiplies.
    const bool dark = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b <= 0.55f;
    if (dimmed && dark) c = {1, 1, 1, c.a};
    c.a *= alpha;
    return c;
}

namespace {

// How one node takes part in showing its subtree. This one rule decides what a touch can hit,
// what is listed as visible and what is drawn, for every front end alike.
enum class NodeShow { Hidden, Leaving, Shown };  // Leaving: a panel sliding out: drawn, not touchable

// Judges this node alone; callers get the effect of its ancestors by walking up (IsShown) or by
// stopping their descent here. A disabled canvas hides its whole subtree this way.
NodeShow ShowOf(const GameObject& o) {
    if (!o.activeSelf()) return NodeShow::Hidden;
    if (const Canvas* c = o.GetComponent<Canvas>(); c && !c->enabled()) return NodeShow::Hidden;
    if (const Animator* a = o.GetComponent<Animator>(); a && a->isPanel()) {
        if (a->panelState() == PanelState::Hidden) return NodeShow::Hidden;
        if (!a->panelShown()) return NodeShow::Leaving;
    }
    return NodeShow::Shown;
}

Vec2 CentreOf(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// A screen point on the screen.
bool OnScreen(const UiRect& r, Vec2 point) {
    const Screen& s = *r.engine().services().screen;
    // The far edges are excluded: on a screen 100 wide, x 99.5 is on it and x 100 is not.
    return point.x >= 0 && point.y >= 0 && point.x < float(s.width) && point.y < float(s.height);
}

// Where a touch lands on a raycast-target graphic: a button's face takes a finger's width
// around its picture.
Rect TouchAreaOf(const Graphic& gr, const UiRect& r) {
    // The button must sit on the graphic's own object to widen the area. A label on a child object
    // keeps its plain rectangle, though ButtonOf still leads from it to the button.
    const Rect shown = r.ScreenRect();
    return gr.gameObject().GetComponent<Button>() ? UiSystem::TouchArea(shown, *gr.engine().services().screen) : shown;
}

// Pictures only, or with the buttons' touch areas.
enum class Reach { Picture, Touch };

bool Hits(const Graphic& gr, Vec2 screenPoint, Reach reach) {
    if (!gr.raycastTarget || !gr.enabled()) return false;
    const UiRect* r = gr.rect();
    if (!r) return false;
    return (reach == Reach::Touch ? TouchAreaOf(gr, *r) : r->ScreenRect()).Contains(screenPoint);
}

// Topmost graphic of a subtree under the point: children (later first) above their parent.
Graphic* TopmostIn(const Transform& t, Vec2 screenPoint, Reach reach) {
    const GameObject& g = t.gameObject();
    // Anything but Shown ends the descent, so a panel sliding out lets touches through to what
    // lies beneath it.
    if (ShowOf(g) != NodeShow::Shown) return nullptr;
    const auto& kids = t.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (Graphic* hit = TopmostIn(**it, screenPoint, reach)) return hit;
    }
    // Reached when no child was hit, since children are drawn over their parent. Among several
    // graphics on one object, the first in component order wins.
    for (const auto& c : g.components()) {
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && Hits(*gr, screenPoint, reach)) return gr;
    }
    return nullptr;
}

// The rectangles a touch would land on in a subtree.
void TouchableIn(const Transform& t, std::vector<Rect>& out) {
    const GameObject& g = t.gameObject();
    // Same cut-off and graphic filter as TopmostIn, so the rectangles listed here match what a
    // touch can hit.
    if (ShowOf(g) != NodeShow::Shown) return;
    for (const auto& c : g.components()) {
        const auto* gr = dynamic_cast<const Graphic*>(c.get());
        if (!gr || !gr->raycastTarget || !gr->enabled()) continue;
        if (const UiRect* r = gr->rect()) out.push_back(TouchAreaOf(*gr, *r));
    }
    for (const Transform* child : t.children()) TouchableIn(*child, out);
}

// Topmost back-closing button of a subtree, in draw order (later siblings on top).
Button* TopmostBackIn(const Transform& t) {
    const GameObject& g = t.gameObject();
    if (ShowOf(g) != NodeShow::Shown) return nullptr;
    const auto& kids = t.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (Button* b = TopmostBackIn(**it)) return b;
    }
    Button* b = g.GetComponent<Button>();
    // Tested after the children, so a back-closing button nested deeper wins over this one. A
    // non-interactable one is still returned; PressBack decides what to do with it.
    return b && b->backCloses && b->enabled() ? b : nullptr;
}

// How the panels above a node move it on screen: offset, scale about a point, alpha.
struct Motion {
    Vec2 offset{};
    float scale = 1;
    Vec2 scaleAbout{};
    float alpha = 1;
    // Scales about the fixed point first, then shifts. With the point at x 100, scale 0.5 and
    // offset 10, an x of 80 becomes 100 - 10 + 10 = 100.
    Rect Apply(Rect r) const {
        r.x = scaleAbout.x + (r.x - scaleAbout.x) * scale + offset.x;
        r.y = scaleAbout.y + (r.y - scaleAbout.y) * scale + offset.y;
        r.width *= scale;
        r.height *= scale;
        return r;
    }
};

Motion PanelMotionOf(const Animator& a, const UiRect* r, const Motion& outer) {
    // Starts from the outer motion so nested panels add up; a panel fully shown adds nothing of
    // its own.
    Motion m = outer;
    if (!a.isPanel() || a.panelState() == PanelState::Shown) return m;
    const float k = Evaluate(Ease::OutQuad, a.panelProgress());
    // The box is the panel as the outer panels have already moved it, so slides travel its size on
    // screen. Without a UiRect it is empty and slides do not move anything.
    const Rect box = r ? outer.Apply(r->ScreenRect()) : Rect{};
    switch (a.panelMotion()) {
        case PanelMotion::Fade: m.alpha *= k; break;
        // Screen y grows upwards. At k 0.25 a panel 400 pixels high is drawn 300 pixels below its
        // place, and at k 1 the shift is zero.
        case PanelMotion::SlideUp: m.offset.y -= (1 - k) * box.height; break;    // comes up from below
        case PanelMotion::SlideDown: m.offset.y += (1 - k) * box.height; break;  // comes down from above
        case PanelMotion::SlideLeft: m.offset.x += (1 - k) * box.width; break;   // comes in from the right
        case PanelMotion::SlideRight: m.offset.x -= (1 - k) * box.width; break;  // comes in from the left
        case PanelMotion::Pop:
            m.scaleAbout = {box.x + box.width / 2, box.y + box.height / 2};
            m.scale *= k;
            break;
    }
    return m;
}

void CollectIn(const Transform& t, const Motion& outer, const Button* button,
               std::vector<UiDrawItem>& out) {
    const GameObject& g = t.gameObject();
    // Leaving nodes pass here, unlike in the hit tests: a panel sliding out is still drawn while
    // touches already ignore it.
    if (ShowOf(g) == NodeShow::Hidden) return;
    Motion m = outer;
    if (const Animator* a = g.GetComponent<Animator>(); a && a->isPanel()) {
        m = PanelMotionOf(*a, g.GetComponent<UiRect>(), outer);
    }
    // The nearest button at or above a graphic decides its pressed and dimmed look, so a label on
    // a child object changes together with the button's face.
    if (const Button* b = g.GetComponent<Button>()) button = b;
    const UiRect* r = g.GetComponent<UiRect>();
    for (const auto& c : g.components()) {
        const auto* gr = dynamic_cast<const Graphic*>(c.get());
        if (!gr || !gr->enabled() || !r) continue;
        // Items go out before the children are visited, which puts children on top when the list
        // is drawn from front to end.
        out.push_back({gr, r, m.Apply(r->ScreenRect()), m.alpha, r->rotation, button && button->pressed(),
                       button && !button->interactable});
    }
    for (const Transform* child : t.children()) CollectIn(*child, m, button, out);
}

}  // namespace

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) {
    out.clear();
    for (const Canvas* c : canvases()) {
        if (!IsShown(c->gameObject())) continue;
        CollectIn(c->transform(), Motion{}, nullptr, out);
    }
}

void UiSystem::AddCanvas(Canvas* c) {
    // The number grows with every call, so a canvas that is removed and added again lands above
    // the others of its sorting order.
    c->order_ = nextCanvasOrder_++;
    canvases_.push_back(c);
    canvasesDirty_ = true;
}

void UiSystem::RemoveCanvas(Canvas* c) {
    // Erasing keeps the remaining canvases in order, so there is no need to mark the list dirty.
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

void UiSystem::SortCanvases() {
    if (!canvasesDirty_) return;
    // Enable orders are unique, so a plain sort is stable enough and allocates nothing.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order() < b->order();
    });
    canvasesDirty_ = false;
}

// The reference is to the live member: adding or removing a canvas while looping over it would
// invalidate the loop.
const std::vector<Canvas*>& UiSystem::canvases() {
    canvasesDirty_ = true;  // sorting orders are plain fields and may have changed
    SortCanvases();
    return canvases_;
}

Rect UiSystem::TouchArea(const Rect& shown, const Screen& screen) {
    // Each side grows on its own. At 2 pixels per point the least is 88 pixels, so a 20 by 60
    // picture becomes 88 by 88, moved by -34 and -14 to keep its centre.
    const float least = kMinTouchPoints * screen.pixelsPerPoint;
    const float w = std::max(shown.width, least), h = std::max(shown.height, least);
    return {shown.x - (w - shown.width) / 2, shown.y - (h - shown.height) / 2, w, h};
}

bool UiSystem::IsShown(const GameObject& g) {
    // Goes up to the root, past any canvas, because a hidden object above a nested canvas hides
    // that canvas too.
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        if (ShowOf(t->gameObject()) != NodeShow::Shown) return false;
    }
    return true;
}

Graphic* UiSystem::TopmostAt(Vec2 screen, bool touchAreas) {
    const Reach reach = touchAreas ? Reach::Touch : Reach::Picture;
    const auto& list = canvases();
    // Walks the back-to-front list in reverse, so the first hit is the one drawn on top.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Canvas& c = **it;
        if (!IsShown(c.gameObject())) continue;
        if (Graphic* hit = TopmostIn(c.transform(), screen, reach)) return hit;
    }
    return nullptr;
}

// A finger on a button's picture works that button, whatever touch area of a neighbour reaches
// over it; off every button's picture, the topmost touch area takes it.
Graphic* UiSystem::HitTest(Vec2 screen) {
    Graphic* onPicture = TopmostAt(screen, false);
    // A picture that belongs to no button does not settle it: the second pass may find a button
    // whose touch area reaches over that picture.
    if (onPicture && ButtonOf(onPicture->gameObject())) return onPicture;
    return TopmostAt(screen, true);
}

void UiSystem::CoveringRects(int sortingOrder, std::vector<Rect>& out) {
    out.clear();
    for (const Canvas* c : canvases()) {
        // Strictly greater: canvases sharing the given sorting order are not counted, even those
        // enabled later and drawn above.
        if (c->sortingOrder > sortingOrder && IsShown(c->gameObject())) TouchableIn(c->transform(), out);
    }
}

Button* UiSystem::ButtonOf(GameObject& g) {
    for (Transform* t = &g.transform(); t; t = t->parent()) {
        if (auto* b = t->gameObject().GetComponent<Button>()) return b;
        // Checked after the button test, so a button on the canvas object itself still counts,
        // while one above a nested canvas does not.
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(Vec2 screen) {
    Graphic* hit = HitTest(screen);
    return hit ? ButtonOf(hit->gameObject()) : nullptr;
}

bool UiSystem::Pressable(const Button& b) {
    return b.interactable && b.isActiveAndEnabled() && IsShown(b.gameObject());
}

void UiSystem::Press(Button& b) {
    // Selection and pressed state are set before the handler runs, so onPress sees them in place
    // and may change the selection itself.
    selected_ = Ref<GameObject>(&b.gameObject());
    b.pressed_ = true;
    b.onPress.Invoke();
}

void UiSystem::Release(Button& b, bool click) {
    // The reference is taken before onRelease runs and is tested before `b` is touched again.
    // Pressable is asked anew because the handler may also have disabled or hidden the button.
    Ref<Button> ref(&b);
    b.pressed_ = false;
    b.onRelease.Invoke();
    // The release handler may have destroyed or hidden it.
    if (click && ref && Pressable(b)) b.onClick.Invoke();
}

bool UiSystem::Refused(Button& b) {
    if (b.interactable || !b.isActiveAndEnabled() || !IsShown(b.gameObject())) return false;
    selected_ = nullptr;
    b.onRefused.Invoke();
    return true;
}

void UiSystem::Click(Button& b) {
    // onPress may destroy the button, in which case there is nothing left to release.
    Ref<Button> ref(&b);
    Press(b);
    if (ref) Release(b, true);
}

void UiSystem::FingerDown(int finger, Vec2 screen) {
    Button* b = ButtonAt(screen);
    // Refused comes first, as it clears the selection and runs onRefused itself. The finger is not
    // recorded, so its later hold and up events do nothing.
    if (b && Refused(*b)) return;
    if (!b || !Pressable(*b)) {
        selected_ = nullptr;
        return;
    }
    // Kept as a Ref because the button may be destroyed while the finger is down; the later
    // lookups then get null.
    pressedBy_[finger] = Ref<Button>(b);
    Press(*b);
}

void UiSystem::FingerHeld(int finger) {
    auto it = pressedBy_.find(finger);
    if (it == pressedBy_.end()) return;
    Button* b = it->second.get();
    // Asked on each call: a button disabled or hidden while held stops hearing onHold, but stays
    // recorded so that it is still released.
    if (b && Pressable(*b)) b->onHold.Invoke();
}

void UiSystem::FingerUp(int finger, Vec2 screen, bool canceled) {
    auto it = pressedBy_.find(finger);
    if (it == pressedBy_.end()) return;
    Button* b = it->second.get();
    // Forgotten before the handlers run, so they can change the map freely, and a button already
    // destroyed leaves no entry behind.
    pressedBy_.erase(it);
    // The button hears its release wherever the finger lifts. A click also needs the finger to
    // lift over the same button and the touch not to be canceled.
    if (b) Release(*b, !canceled && ButtonAt(screen) == b);
}

// The checks run from the id inwards and the first to fail gives the reason. Results before the
// interactable check leave `landed` false, since no finger could have reached the control.
PressResult UiSystem::PressById(const std::string& id) {
    GameObject* g = ids_.Find(id);
    if (!g) return {false, "unknown id " + id};
    Button* b = g->GetComponent<Button>();
    if (!b) return {false, id + " is not a button"};
    if (!IsShown(*g) || !b->isActiveAndEnabled()) return {false, id + " is hidden"};
    if (!b->interactable) {
        Refused(*b);
        return {false, id + " is not interactable", true};
    }
    if (const UiRect* r = g->GetComponent<UiRect>()) {
        const Vec2 centre = CentreOf(r->ScreenRect());
        // The cover test needs a centre on the screen; a button whose centre is off it is pressed
        // without one. Nothing at all under the centre is not a refusal either.
        if (OnScreen(*r, centre)) {
            Graphic* top = HitTest(centre);
            if (top && ButtonOf(top->gameObject()) != b) {
                return {false, id + " is covered by " + top->gameObject().name()};
            }
        }
    }
    // Drops a reason left by an earlier finger press, which would otherwise be reported as this
    // press being declined.
    declined_.reset();
    Click(*b);
    if (declined_) {
        // Takes the reason out and leaves declined_ empty for the next press.
        const std::string why = *std::exchange(declined_, std::nullopt);
        return {false, id + " took no effect: " + why, true};
    }
    return {true, {}, true};
}

Button* UiSystem::BackButton() {
    const auto& list = canvases();
    // Front canvases first, and the search ends at the first shown canvas that holds a
    // back-closing button.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Canvas& c = **it;
        if (!IsShown(c.gameObject())) continue;
        if (Button* b = TopmostBackIn(c.transform())) return b;
    }
    return nullptr;
}

bool UiSystem::PressBack() {
    Button* b = BackButton();
    if (!b) return false;
    if (b->interactable) Click(*b);  // a panel that cannot close now still keeps the game open
    return true;
}

std::optional<UiEntry> UiSystem::Describe(const std::string& id) {
    GameObject* g = ids_.Find(id);
    if (!g) return std::nullopt;
    UiEntry e;
    e.id = id;
    e.visible = IsShown(*g);
    // An object with several of these components is described by the first match: button, then
    // text, then image. Its visibility also needs that component to be enabled.
    if (auto* b = g->GetComponent<Button>()) {
        e.kind = "button";
        // Pressable includes being shown, so a hidden button reports false here even if its own
        // flag is set.
        e.interactable = Pressable(*b);
        e.visible = e.visible && b->enabled();
        if (auto* label = g->GetComponentInChildren<Text>()) {
            e.text = label->text;
            e.color = label->color;
        }
    } else if (auto* t = g->GetComponent<Text>()) {
        e.kind = "text";
        e.text = t->text;
        e.color = t->color;
        e.visible = e.visible && t->enabled();
    } else if (auto* i = g->GetComponent<Image>()) {
        e.kind = "image";
        e.visible = e.visible && i->enabled();
    } else {
        e.kind = "object";
    }
    // Without a UiRect both rectangles stay empty and onScreen stays false.
    if (auto* r = g->GetComponent<UiRect>()) {
        e.screenRect = r->ScreenRect();
        e.touchRect = e.kind == "button" ? TouchArea(e.screenRect, *g->engine().services().screen) : e.screenRect;
        e.onScreen = OnScreen(*r, CentreOf(e.screenRect));
    }
    return e;
}

std::vector<UiEntry> UiSystem::VisibleEntries() {
    std::vector<std::string> ids;
    ids_.ForEach([&](const std::string& id, GameObject&) { ids.push_back(id); });
    std::vector<UiEntry> out;
    // The ids were gathered in map order, which gives the result its id order.
    for (const auto& id : ids) {
        auto e = Describe(id);
        if (e && e->visible) out.push_back(std::move(*e));
    }
    return out;
}

}  // namespace engine
