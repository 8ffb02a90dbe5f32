// The obstacle window: title, progress, the use button with its tool, the countdowns, the
// advertisement offer and the close control.
#include "game/scene/ObstaclesScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/map/RemoveObstaclesWindow.h"
#include "game/ui/UiLayout.h"
#include "game/ui/WorldPinned.h"

namespace game {
namespace {

using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;

// With the info window, under the HUD.
constexpr int kWindowCanvasOrder = -1;
constexpr const char* kId = "RemoveObstaclesWindow.";

// Id("useTxt") gives "RemoveObstaclesWindow.useTxt". The same string serves as object name and as
// registered id, so changing a field string here changes what a lookup by id has to ask for.
std::string Id(const char* field) { return std::string(kId) + field; }

// The use button: the tool's picture, and under it either the count or the countdown.
void BuildUseButton(ui::UiLayout& ui, engine::GameObject& root, RemoveObstaclesWindow& window) {
    engine::Image& face = ui.Picture(root, Id("UseButton"), Place::At({0.5f, 0}, {-70, 24}, {280, 150}), "button_green");
    // The face takes the full 280 by 150 rather than the sprite's own proportions.
    face.preserveAspect = false;
    engine::GameObject& g = face.gameObject();
    auto* button = g.AddComponent<engine::Button>();
    // The lambda copies the component's address, not the local reference, so it stays usable after
    // this builder returns for as long as the component lives.
    button->onClick.AddListener(window, [w = &window] { w->UseButton(); });
    ui.Id(g, Id("UseButton"));
    window.useButton = button;
    engine::Image& icon = ui.Picture(g, "Icon", Place::At({0.5f, 1}, {0, -10}, {80, 80}), window.axeSprite);
    // The picture lies over the button's face; as a raycast target it could take the press meant
    // for the button.
    icon.raycastTarget = false;
    ui.Id(icon.gameObject(), Id("iconButton"));
    window.iconButton = &icon;
    const LabelStyle caption{30, TextAlign::MiddleCenter, ui::style::kInk, true};
    // All three labels share this one strip, and none is hidden here. The window must show one at
    // a time, or the texts overprint.
    const Place line = Place::BottomStrip(50, 8);
    window.useTxt = &ui.IdLabel(g, Id("useTxt"), line, caption);
    window.axeTimeTxt = &ui.IdLabel(g, Id("axeTimeTxt"), line, caption);
    window.dynamiteTimeTxt = &ui.IdLabel(g, Id("dynamiteTimeTxt"), line, caption);
}

// The offer beside the use button: one use for watching an advertisement.
void BuildRemoveNow(ui::UiLayout& ui, engine::GameObject& root, RemoveObstaclesWindow& window) {
    engine::GameObject& offer = ui.Box(root, Id("_removeNowWindow"), Place::At({0.5f, 0}, {150, 24}, {150, 150}));
    ui.Id(offer, Id("_removeNowWindow"));
    window._removeNowWindow = &offer;
    // The button fills the offer box and carries the tool picture and the label as children, so
    // switching _removeNowWindow off hides the whole offer. No caption key is passed; the text
    // comes from _freeToolText.
    window._removeNowButton = &ui.IconButton(offer, Id("RemoveNowClick"), Place::Fill(), "button_orange", "icon_ad",
                                             nullptr, window, [w = &window] { w->RemoveNowClick(); });
    engine::GameObject& button = window._removeNowButton->gameObject();
    engine::Image& tool = ui.Picture(button, "Tool", Place::At({1, 1}, {6, 6}, {60, 60}), window.axeSprite);
    tool.raycastTarget = false;
    ui.Id(tool.gameObject(), Id("_removeNowToolImage"));
    window._removeNowToolImage = &tool;
    // The negative offset hangs the label under the button: 36 high from -40, it ends 4 units
    // below the lower edge.
    window._freeToolText = &ui.IdLabel(button, Id("_freeToolText"), Place::BottomStrip(36, -40),
                                       LabelStyle{26, TextAlign::MiddleCenter, ui::style::kInk, true});
}

}  // namespace

// Creates the component first, then the visible tree, and hands the component a pointer to each
// part it will update. The helpers need both the root and the component, so they run after these
// exist.
void BuildObstaclesWindow(engine::Engine& engine) {
    ui::UiLayout ui(engine);
    // On an object of its own: the countdowns keep running while the window is hidden.
    RemoveObstaclesWindow& window = *engine.CreateObject("RemoveObstaclesWindow").AddComponent<RemoveObstaclesWindow>();
    engine::GameObject& canvas = ui.Canvas("ObstaclesCanvas", kWindowCanvasOrder).gameObject();
    // Anchored at the canvas's lower-left corner, so its position is the canvas point it stands on.
    engine::Image& face = ui.Picture(canvas, Id("removeObstaclesWindowCanvas"),
                                     Place{{0, 0}, {0, 0}, {0.5f, 0}, {}, {480, 330}}, "panel_light");
    face.preserveAspect = false;
    engine::GameObject& root = face.gameObject();
    // The pivot is the middle of the lower edge: standing at canvas point (600, 200), the window
    // covers x 360 to 840 and y 200 to 530.
    root.AddComponent<WorldPinned>()->window = true;
    ui.Id(root, Id("removeObstaclesWindowCanvas"));
    window.removeObstaclesWindowCanvas = &root;
    ui.IconButton(root, Id("HideWindow"), Place::At({1, 1}, {-10, -10}, {76, 76}), "button_red", "icon_close", nullptr,
                  window, [w = &window] { w->HideWindow(); }).backCloses = true;

    const LabelStyle title{38, TextAlign::MiddleLeft, ui::style::kInk, true};
    // Stretched along the top edge: 480 - 150 leaves 330 units, from x 40 to 370, clear of the
    // close button in the right corner. Both titles use this place and both start active, so the
    // window has to pick one.
    const Place titlePlace{{0, 1}, {1, 1}, {0, 1}, {40, -18}, {-150, 64}};
    engine::Text& trees = ui.Localized(root, "TreesTitle", titlePlace, title, "OBSTACLES_TREES_TITLE");
    ui.Id(trees.gameObject(), Id("treesTitleText"));
    window.treesTitleText = &trees;
    engine::Text& mountains = ui.Localized(root, "MountainsTitle", titlePlace, title, "OBSTACLES_MOUNTAINS_TITLE");
    ui.Id(mountains.gameObject(), Id("mountainsTitleText"));
    window.mountainsTitleText = &mountains;

    engine::Image& icon = ui.Picture(root, "Icon", Place::At({0, 1}, {40, -90}, {64, 64}), window.axeSprite);
    ui.Id(icon.gameObject(), Id("iconWindow"));
    window.iconWindow = &icon;
    // Starts at x 110, to the right of the icon, and is 480 - 140 = 340 wide, ending 30 short of
    // the right edge.
    window.usageTxt = &ui.IdLabel(root, Id("usageTxt"), Place{{0, 1}, {1, 1}, {0, 1}, {110, -90}, {-140, 64}},
                                  LabelStyle{46, TextAlign::MiddleLeft, ui::style::kInk, true});
    BuildUseButton(ui, root, window);
    BuildRemoveNow(ui, root, window);
    // Only the visible root is switched off, once everything is attached; the component's own
    // object stays active.
    root.SetActive(false);
}

}  // namespace game
