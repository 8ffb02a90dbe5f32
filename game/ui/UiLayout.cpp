// The interface layout helper.
#include "game/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/ChangeFont.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/ShapedPlaces.h"

namespace game::ui {

// With a null parent the canvas object is made at the top level. Everything else built here hangs
// below such a canvas by passing its object on as the parent.
engine::Canvas& UiLayout::Canvas(const std::string& name, int sortingOrder, float matchHeight,
                                 engine::GameObject* parent) {
    engine::GameObject& g = engine_.CreateObject(name, parent);
    auto* c = g.AddComponent<engine::Canvas>();
    c->referenceResolution = kReference;
    c->matchWidthOrHeight = matchHeight;
    // The whole portrait reference stays on screen in any window; a wide one gets the map at the
    // sides, a large one keeps the interface at its reference size.
    c->fitReference = true;
    c->maxScaleFactor = kMaxInterfaceScale;
    c->sortingOrder = sortingOrder;
    // Landscape() looks this component up to record alternative places. On a canvas without it
    // those calls would do nothing and the controls would keep their portrait places.
    g.AddComponent<ShapedPlaces>();
    return *c;
}

engine::GameObject& UiLayout::Box(engine::GameObject& parent, const std::string& name, const Place& place) {
    engine::GameObject& g = engine_.CreateObject(name, &parent);
    PlaceRect(*g.AddComponent<engine::UiRect>(), place);
    return g;
}

// Size is relative to the anchor box: where both anchors of an axis coincide it is the length
// itself, and where they differ it is added to the stretched length. Place::Fill(20) has size -40
// on both axes, so the rect ends 40 units smaller than its parent, 20 on each side.
void PlaceRect(engine::UiRect& r, const Place& place) {
    r.anchorMin = place.anchorMin;
    r.anchorMax = place.anchorMax;
    r.pivot = place.pivot;
    r.sizeDelta = place.size;
    r.SetAnchoredPosition(place.position);
}

// Only records the alternative; the rect set by PlaceRect is left as it is. Without a ShapedPlaces
// for the object the call is silently ignored.
void UiLayout::Landscape(engine::GameObject& object, const Place& place) {
    if (ShapedPlaces* places = ShapedPlaces::Of(object)) places->Add(object, place);
}

engine::GameObject& UiLayout::Column(engine::GameObject& canvas) {
    // The x anchors coincide at the middle, so the width is a fixed 1080; the y anchors span 0 to
    // 1 with size 0, which gives the full height.
    return Box(canvas, "Column", Place{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {kReference.x, 0}});
}

engine::GameObject& UiLayout::EdgeColumn(engine::GameObject& canvas) {
    engine::GameObject& column = Column(canvas);
    Landscape(column, Place::Fill());
    return column;
}

engine::Image& UiLayout::Picture(engine::GameObject& parent, const std::string& name, const Place& place,
                                 const std::string& sprite, engine::Color tint) {
    auto* image = Box(parent, name, place).AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = tint;
    // The default suits icons, which must not be distorted. Faces that have to fill their whole
    // rect, as in IconButton and Face, switch it off again afterwards.
    image->preserveAspect = true;
    return *image;
}

engine::Text& UiLayout::Label(engine::GameObject& parent, const std::string& name, const Place& place,
                              const LabelStyle& style, std::string text) {
    auto* t = Box(parent, name, place).AddComponent<engine::Text>();
    t->fontSize = style.fontSize;
    t->alignment = style.align;
    t->color = style.color;
    t->bold = style.bold;
    t->text = std::move(text);
    t->gameObject().AddComponent<ChangeFont>();
    return *t;
}

engine::Text& UiLayout::Localized(engine::GameObject& parent, const std::string& name, const Place& place,
                                  const LabelStyle& style, const char* key) {
    // Built with no text; the component added next supplies it from the key.
    engine::Text& t = Label(parent, name, place, style);
    t.gameObject().AddComponent<LocalizedText>()->key = key;
    return t;
}

// The inner layout is measured from the height in `place`, so that must be a real height, not the
// inset of a vertically stretched place. With a caption and a height of 240, the icon is 132
// square and starts 24 below the top, and the caption strip is 72 tall with 40.8 unit text.
engine::Button& UiLayout::IconButton(engine::GameObject& parent, const std::string& id, const Place& place,
                                     const std::string& background, const std::string& icon,
                                     const char* captionKey, const engine::Object& owner,
                                     std::function<void()> onClick) {
    engine::Image& face = Picture(parent, id, place, background);
    face.preserveAspect = false;
    engine::GameObject& g = face.gameObject();
    auto* button = g.AddComponent<engine::Button>();
    button->onClick.AddListener(owner, std::move(onClick));
    const float side = place.size.y;
    if (captionKey) {
        // The icon takes no pointer hits itself, so a press on it goes to the button's face
        // beneath.
        Picture(g, "Icon", Place::At({0.5f, 1}, {0, -side * 0.1f}, {side * 0.55f, side * 0.55f}), icon).raycastTarget = false;
        // Inset from the sides, so a long caption stays inside the rounded face.
        Localized(g, "Caption", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, side * 0.06f}, {-side * 0.12f, side * 0.3f}},
                  {std::max(side * 0.17f, kMinTextUnits), engine::TextAlign::MiddleCenter, style::kInk, true}, captionKey);
    } else {
        // Without a caption the icon fills the face less a margin: at a height of 110 that is 19.8
        // on each side.
        Picture(g, "Icon", Place::Fill(side * 0.18f), icon).raycastTarget = false;
    }
    Id(g, id);
    return *button;
}

// The engine's ui service must exist before anything with an id is built, as it is used here
// unchecked.
void UiLayout::Id(engine::GameObject& object, const std::string& id) {
    engine_.services().ui->ids().Register(id, object);
}

engine::Text& UiLayout::IdLabel(engine::GameObject& parent, const std::string& id, const Place& place,
                               const LabelStyle& style) {
    engine::Text& label = Label(parent, id, place, style);
    Id(label.gameObject(), id);
    return label;
}

engine::GameObject& UiLayout::Face(engine::GameObject& parent, const std::string& id, const Place& place) {
    engine::Image& face = Picture(parent, id, place, "panel_light");
    face.preserveAspect = false;
    Id(face.gameObject(), id);
    return face.gameObject();
}

engine::Button& UiLayout::TitleAndClose(engine::GameObject& face, const char* titleKey, const std::string& closeId,
                                        const engine::Object& owner, std::function<void()> close) {
    constexpr float kCloseButton = 110;
    // Inset on both sides by the close button, so the centred title never runs under it.
    Place title = Place::TopStrip(140, 20);
    // The strip spans the face's width, so -280 takes 140 from each side. The close button reaches
    // 130 in from the right edge, which leaves a gap of 10.
    title.size.x = -2 * (kCloseButton + 30);
    Localized(face, "Title", title, {64, engine::TextAlign::MiddleCenter, style::kInk, true}, titleKey);
    engine::Button& button = IconButton(face, closeId, Place::At({1, 1}, {-20, -20}, {kCloseButton, kCloseButton}),
                                        "button_red", "icon_close", nullptr, owner, std::move(close));
    button.backCloses = true;
    return button;
}

// Each call adds another Animator, so call it once per object.
engine::Animator& UiLayout::Panel(engine::GameObject& object, bool shown, engine::PanelMotion motion) {
    auto* anim = object.AddComponent<engine::Animator>();
    anim->MakePanel(shown, motion);
    return *anim;
}

}  // namespace game::ui
