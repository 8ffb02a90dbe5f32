// A small helper for laying out interface trees in code: canvases, boxes, pictures, labels,
// buttons and panels placed by anchors on the 1080×1920 portrait reference, with stable ids,
// and where a control stands instead on the 2100×1200 landscape reference (ShapedPlaces).
#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class Object;
class UiRect;
}  // namespace engine

namespace game::ui {

inline constexpr engine::Vec2 kReference{1080, 1920};
// A phone turned sideways or a desktop window: scaled by its height as soon as it is wider than
// this, with room beside a side panel for the resources on the left and the button bar on the right.
inline constexpr engine::Vec2 kLandscapeReference{2100, 1200};
inline constexpr float kBuildPanelHeight = 1240;
// A side panel in landscape: as tall as the landscape reference less a margin.
inline constexpr float kLandscapeSidePanelHeight = kLandscapeReference.y - 40;

// Where a child sits in its parent: anchor box and pivot (0..1), offset and size in canvas units.
struct Place {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position{};
    engine::Vec2 size{100, 100};

    // A fixed-size box pinned at a point of the parent (its own pivot on that point).
    static Place At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    static Place Center(engine::Vec2 position, engine::Vec2 size) { return At({0.5f, 0.5f}, position, size); }
    // Stretched over the parent, inset by `margin` on every side.
    static Place Fill(float margin = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * margin, -2 * margin}}; }
    // A strip across the top or the bottom of the parent.
    static Place TopStrip(float height, float offset = 0) { return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -offset}, {0, height}}; }
    static Place BottomStrip(float height, float offset = 0) { return {{0, 0}, {1, 0}, {0.5f, 0}, {0, offset}, {0, height}}; }
    // The build menu, as wide as the portrait reference, at the foot of the screen under the
    // tutorial hint.
    static Place BuildMenu() { return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {kReference.x, kBuildPanelHeight}}; }
    // A tall panel over the map: under the row of corner buttons, down to the bar it replaces.
    static Place SidePanel() { return Center({0, -140}, {1000, 1480}); }
    // In landscape: between the resources and the corner buttons, a little left of the middle.
    static Place LandscapeSidePanel() { return Center({-30, 0}, {1000, kLandscapeSidePanelHeight}); }
};

void PlaceRect(engine::UiRect& rect, const Place& place);

// The more panel in a landscape window, lower than in portrait: its three large buttons (prestige,
// contact, settings) share one row, and the rows under it (the game services' buttons, the
// digits, the language) stand closer, at these depths under the panel's top.
inline constexpr float kLandscapeMoreRows[] = {280, 540, 710, 850};
inline Place LandscapeMoreButton(int column) {
    return Place::At({0.5f, 1}, {300 * float(column), -kLandscapeMoreRows[0]}, {240, 240});
}

// A finger's width in canvas units on the smallest phone the layout serves (360 points wide, a
// third of the reference): every button takes touches over at least 44 × 44 points
// (engine::UiSystem::TouchArea), so neighbouring buttons stand at least this far apart, centre
// to centre, or their touch areas would overlap.
inline constexpr float kFingerUnits = 132;

// The row of small buttons under the resource bar, counted from the right: sound, help, more,
// share.
inline constexpr float kCornerButton = 110;
inline constexpr float kCornerRowY = -250;
inline Place CornerButton(int slot, float y = kCornerRowY) {
    return Place::At({1, 1}, {-24 - float(slot) * (kFingerUnits + 8), y}, {kCornerButton, kCornerButton});
}
// In landscape the row stands in the top right corner, over the button bar.
inline Place LandscapeCornerButton(int slot) { return CornerButton(slot, -24); }

// Canvas units to pixels at most: beyond it a larger window only shows more map.
inline constexpr float kMaxInterfaceScale = 1;
// No text is drawn smaller than this many pixels in any window the layout test covers; at the
// smallest (360 × 640, a third of the reference) that takes 36 canvas units.
inline constexpr float kMinTextUnits = 36;

// The look shared by every screen of the game.
namespace style {
inline constexpr engine::Color kInk = engine::Color::FromBytes(0x1f, 0x24, 0x30);
inline constexpr engine::Color kGold = engine::Color::FromBytes(0xff, 0xd2, 0x3f);
inline constexpr engine::Color kPositive = engine::Color::FromBytes(0xa8, 0xf5, 0xb8);
inline constexpr engine::Color kInfo = engine::Color::FromBytes(0x2f, 0xa3, 0xe6);
inline constexpr engine::Color kDim = engine::Color::FromBytes(0xc9, 0xd3, 0xdc);
inline constexpr engine::Color kShade{0, 0, 0, 0.55f};
// The resource chips' tint over their blue panel.
inline constexpr engine::Color kChipTint{0.55f, 0.62f, 0.75f, 1};
// The power text at full storage: a light red that stays readable (4.5:1) on a chip.
inline constexpr engine::Color kAlert = engine::Color::FromBytes(0xff, 0xa0, 0xa0);
// A price the money or points do not cover: a dark red, readable on the grey face such a control takes.
inline constexpr engine::Color kUnaffordable = engine::Color::FromBytes(0x5c, 0x0a, 0x14);
}  // namespace style

struct LabelStyle {
    float fontSize = 40;
    engine::TextAlign align = engine::TextAlign::MiddleCenter;
    engine::Color color = engine::kWhite;
    bool bold = false;
};

class UiLayout {
public:
    explicit UiLayout(engine::Engine& engine) : engine_(engine) {}
    engine::Engine& engine() const { return engine_; }

    // A screen canvas on the reference resolution; `matchHeight` 1 scales by height. A canvas
    // under `parent` (never under another canvas) shows and hides with it.
    engine::Canvas& Canvas(const std::string& name, int sortingOrder, float matchHeight = 1,
                           engine::GameObject* parent = nullptr);
    engine::GameObject& Box(engine::GameObject& parent, const std::string& name, const Place& place);
    // `object` stands at `place` while its canvas is in landscape, where it was built otherwise.
    void Landscape(engine::GameObject& object, const Place& place);
    // The portrait reference's width, centred over the canvas's full height: what stands at the
    // canvas's sides stays by the centre in a wide window, the map fills the rest.
    engine::GameObject& Column(engine::GameObject& canvas);
    // The column in portrait; in landscape the whole canvas, so what stands at the column's sides
    // goes to the window's edges.
    engine::GameObject& EdgeColumn(engine::GameObject& canvas);
    engine::Image& Picture(engine::GameObject& parent, const std::string& name, const Place& place,
                           const std::string& sprite, engine::Color tint = engine::kWhite);
    // Every label takes the font of the language (ChangeFont).
    engine::Text& Label(engine::GameObject& parent, const std::string& name, const Place& place,
                        const LabelStyle& style, std::string text = {});
    // A label that shows a localization key upper-cased and follows language changes.
    engine::Text& Localized(engine::GameObject& parent, const std::string& name, const Place& place,
                            const LabelStyle& style, const char* key);
    // A button with a background sprite, an icon and an optional caption under the icon.
    // `onClick` is skipped once `owner` is destroyed.
    engine::Button& IconButton(engine::GameObject& parent, const std::string& id, const Place& place,
                               const std::string& background, const std::string& icon, const char* captionKey,
                               const engine::Object& owner, std::function<void()> onClick);
    // Gives an object its stable id.
    void Id(engine::GameObject& object, const std::string& id);
    // A label whose object carries `id` as its name and its stable id.
    engine::Text& IdLabel(engine::GameObject& parent, const std::string& id, const Place& place,
                          const LabelStyle& style);
    // A dialog's face: the light panel stretched over `place`, carrying `id` as its name and stable id.
    engine::GameObject& Face(engine::GameObject& parent, const std::string& id, const Place& place);
    // A dialog's title strip and its red close button in the top right corner, which back presses.
    engine::Button& TitleAndClose(engine::GameObject& face, const char* titleKey, const std::string& closeId,
                                  const engine::Object& owner, std::function<void()> close);
    // A panel that slides in and out on "Show"/"Hide"; starts hidden unless `shown`.
    engine::Animator& Panel(engine::GameObject& object, bool shown, engine::PanelMotion motion);

private:
    engine::Engine& engine_;
};

}  // namespace game::ui
