// Covers, unlock buttons and area panels, wired to the area unlocker.
#include "game/scene/AreasScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/map/Grid.h"
#include "game/map/MapData.h"
#include "game/map/MapUnlockSystem.h"
#include "game/scene/MapScene.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/UiLayout.h"
#include "game/ui/WorldPinned.h"

namespace game {
namespace {

using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;

constexpr int kCoverOrder = 40;
// Under the HUD, so its bars and panels stay above the buttons on the map.
constexpr int kMapButtonsCanvasOrder = -2;
constexpr int kAreaPanelsCanvasOrder = 2;
constexpr engine::Vec2 kUnlockButtonSize{170, 170};

// One object per area holds its cover rectangles, so hiding it uncovers the whole island.
engine::GameObject& BuildCover(engine::Engine& engine, const MapArea& area) {
    engine::GameObject& root = engine.CreateObject("Area" + std::to_string(area.area));
    for (const TileRect& rect : area.covers) {
        engine::GameObject& g = engine.CreateObject("Cover" + std::to_string(area.area), &root);
        const engine::Vec3 lo = Grid::Centre(rect.min), hi = Grid::Centre(rect.max);
        g.transform().SetPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0});
        AddMapSprite(g, "island_cover", kCoverOrder,
                     {float(rect.max.x - rect.min.x + 1) * 32, float(rect.max.y - rect.min.y + 1) * 32});
    }
    return root;
}

// The button on the island's shore: a lock and the price, pinned to its tile.
engine::GameObject& BuildUnlockButton(ui::UiLayout& ui, engine::GameObject& canvas, MapUnlockSystem& system,
                                      const MapArea& area) {
    const int32_t n = area.area;
    const bool special = n == MapUnlockSystem::kSpecialArea;
    const std::string id = special ? "MapUnlockSystem.UnlockSpecialArea" : "MapUnlockSystem.UnlockArea." + std::to_string(n);
    engine::Button& button = ui.IconButton(canvas, id, Place{{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, kUnlockButtonSize},
                                           special ? "button_orange" : "button_green", "icon_lock",
                                           "STRING_AREA_UNLOCK", system, [s = &system, n, special] {
                                               if (special) {
                                                   s->UnlockSpecialArea();
                                               } else {
                                                   s->UnlockArea(n);
                                               }
                                           });
    engine::GameObject& g = button.gameObject();
    if (!special) {
        engine::Text& price = ui.Label(g, "Price", Place::At({0.5f, 0}, {0, -44}, {260, 44}),
                                       LabelStyle{34, TextAlign::MiddleCenter, ui::style::kGold, true},
                                       IntegerSystem(system.unlockPrices[size_t(n)], true));
        ui.Id(price.gameObject(), "MapUnlockSystem.unlockButtonPrice." + std::to_string(n));
    }
    g.AddComponent<WorldPinned>()->world = Grid::Centre(area.button);
    return g;
}

// How a panel set looks: the first slides up at the foot of the screen, the second pops up in
// the middle as a card.
struct PanelLook {
    const char* suffix;
    Place place;
    const char* sprite;
    engine::PanelMotion motion;
    engine::Color ink;
};

// The first set is a strip across the whole foot of the screen, over the button bar.
const PanelLook kFirstSet{"", Place::BottomStrip(560), "panel_dark", engine::PanelMotion::SlideDown,
                          engine::kWhite};
const PanelLook kSecondSet{"2", Place::Center({0, 80}, {860, 620}), "panel_light", engine::PanelMotion::Pop,
                           ui::style::kInk};

struct BuiltPanel {
    engine::Animator* anim;
    engine::GameObject* panel;
};

// A panel with a title, a line of text, a close control and a confirm button.
BuiltPanel BuildPanel(ui::UiLayout& ui, engine::GameObject& canvas, const PanelLook& look, const std::string& panelId,
                      const char* titleKey, const char* textKey, const std::string& confirmId, const char* confirmKey,
                      MapUnlockSystem& system, std::function<void()> confirm, std::function<void()> close) {
    engine::Image& face = ui.Picture(canvas, panelId, look.place, look.sprite);
    face.preserveAspect = false;
    engine::GameObject& panel = face.gameObject();
    engine::Animator& anim = ui.Panel(panel, false, look.motion);
    ui.Id(panel, panelId);
    ui.Localized(panel, "Title", Place::TopStrip(80, 24), LabelStyle{50, TextAlign::MiddleCenter, look.ink, true}, titleKey);
    ui.Localized(panel, "Text", Place::TopStrip(60, 110), LabelStyle{34, TextAlign::MiddleCenter, look.ink, false}, textKey);
    ui.IconButton(panel, panelId + ".Close", Place::At({1, 1}, {-14, -14}, {90, 90}), "button_red", "icon_close", nullptr,
                  system, std::move(close)).backCloses = true;
    ui.IconButton(panel, confirmId, Place::At({0.5f, 0}, {0, 30}, {220, 190}), "button_green", "icon_confirm", confirmKey,
                  system, std::move(confirm));
    return {&anim, &panel};
}

void BuildPanelSet(ui::UiLayout& ui, engine::GameObject& canvas, MapUnlockSystem& system, const PanelLook& look) {
    const std::string s = look.suffix;
    const bool second = !s.empty();
    const std::string areaPanel = "MapUnlockSystem.mapPanel" + s;
    const BuiltPanel area = BuildPanel(
        ui, canvas, look, areaPanel, "STRING_AREA_TITLE", "STRING_AREA_TEXT",
        second ? areaPanel + ".UnlockAreaByMoney" : "MapUnlockSystem.UnlockAreaByMoney", "STRING_AREA_BUY", system,
        [m = &system] { m->UnlockAreaByMoney(); }, [m = &system] { m->ExitUnlockAreaPanel(); });
    engine::Text& price = ui.IdLabel(*area.panel, "MapUnlockSystem.unlockPriceText" + s, Place::TopStrip(80, 180),
                                     LabelStyle{60, TextAlign::MiddleCenter, ui::style::kGold, true});
    const std::string specialPanel = "MapUnlockSystem.specialMPanel" + s;
    const BuiltPanel special = BuildPanel(
        ui, canvas, look, specialPanel, "STRING_SPECIAL_AREA_TITLE", "STRING_SPECIAL_AREA_TEXT",
        second ? specialPanel + ".UnlockSpecialAreaConfirmed" : "MapUnlockSystem.UnlockSpecialAreaConfirmed",
        "STRING_SPECIAL_AREA_CONFIRM", system, [m = &system] { m->UnlockSpecialAreaConfirmed(); },
        [m = &system] { m->ExitSpecialAreaPanel(); });
    (second ? system.mapPanelAnim2 : system.mapPanelAnim) = area.anim;
    (second ? system.unlockPriceText2 : system.unlockPriceText) = &price;
    (second ? system.specialMPanelAnim2 : system.specialMPanelAnim) = special.anim;
}

}  // namespace

void BuildAreas(engine::Engine& engine, const MapData& map) {
    ui::UiLayout ui(engine);
    MapUnlockSystem& system = *engine.CreateObject("MapUnlockSystem").AddComponent<MapUnlockSystem>();
    // The second set is the one the game shows; the first stays wired for a scene that picks it.
    system.ShowNewPanels = true;
    engine::GameObject& buttons = ui.Canvas("MapButtonsCanvas", kMapButtonsCanvasOrder).gameObject();
    for (const MapArea& area : map.areas()) {
        system.areas[size_t(area.area)] = &BuildCover(engine, area);
        system.unlockButtons[size_t(area.area)] = &BuildUnlockButton(ui, buttons, system, area);
    }
    engine::GameObject& panels = ui.Canvas("AreaPanelsCanvas", kAreaPanelsCanvasOrder).gameObject();
    BuildPanelSet(ui, panels, system, kFirstSet);
    BuildPanelSet(ui, panels, system, kSecondSet);
}

}  // namespace game
