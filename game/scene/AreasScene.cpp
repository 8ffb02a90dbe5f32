// Covers, unlock buttons and area panels, wired to the area unlocker.
#include "game/scene/AreasScene.h"

#include <algorithm>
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
#include "game/ui/UiLayout.h"
#include "game/ui/WorldPinned.h"

namespace game {
namespace {

using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;

constexpr int kCoverOrder = 40;
constexpr int32_t kCoverRepeatTiles = 4;

// How often the cover art repeats along a side of `tiles` tiles: about every four tiles, in
// equal steps, so no piece is squashed.
int Repeats(int32_t tiles) { return std::max(1, int((tiles + kCoverRepeatTiles / 2) / kCoverRepeatTiles)); }
// Under the HUD, so its bars and panels stay above the buttons on the map.
constexpr int kMapButtonsCanvasOrder = -2;
constexpr int kAreaPanelsCanvasOrder = 2;
// Wide enough for the caption in every language in readable letters.
constexpr engine::Vec2 kUnlockButtonSize{300, 170};

bool Covers(const MapArea& area, Tile t) {
    return std::any_of(area.covers.begin(), area.covers.end(), [t](const TileRect& r) { return r.Contains(t); });
}

bool UnderAnyCover(const MapData& map, Tile t) {
    return std::any_of(map.areas().begin(), map.areas().end(), [t](const MapArea& a) { return Covers(a, t); });
}

// Where the cover lies, seen from a tile outside it, and the piece that tile then shows.
struct Edge {
    int32_t dx, dy;
    const char* sprite;
};
constexpr Edge kSides[] = {{0, -1, "cover_edge_n"}, {-1, 0, "cover_edge_e"}, {0, 1, "cover_edge_s"}, {1, 0, "cover_edge_w"}};
constexpr Edge kCorners[] = {
    {-1, -1, "cover_edge_ne"}, {1, -1, "cover_edge_nw"}, {-1, 1, "cover_edge_se"}, {1, 1, "cover_edge_sw"}};

void AddCoverPiece(engine::Engine& engine, engine::GameObject& parent, engine::Vec3 centre, engine::Vec2 size, const char* sprite) {
    engine::GameObject& g = engine.CreateObject("CoverPiece", &parent);
    g.transform().SetPosition(centre);
    AddMapSprite(g, sprite, kCoverOrder, size);
}

// Cloud puffs on the sea tiles round the cover (those no cover hides), so it ends in a cloud bank.
void BuildCoverEdge(engine::Engine& engine, const MapData& map, const MapArea& area, const TileRect& rect, engine::GameObject& parent) {
    for (int32_t x = rect.min.x - 1; x <= rect.max.x + 1; ++x) {
        for (int32_t y = rect.min.y - 1; y <= rect.max.y + 1; ++y) {
            const Tile t{x, y};
            // Never over land: every tile of the area is under a cover, so land here is another's.
            if (rect.Contains(t) || UnderAnyCover(map, t) || map.TerrainAt(t) != Terrain::Sea) continue;
            bool side = false;
            for (const Edge& e : kSides) {
                if (!Covers(area, {x + e.dx, y + e.dy})) continue;
                side = true;
                if (rect.Contains({x + e.dx, y + e.dy})) AddCoverPiece(engine, parent, Grid::Centre(t), {32, 32}, e.sprite);
            }
            for (const Edge& e : kCorners) {
                if (!side && rect.Contains({x + e.dx, y + e.dy})) AddCoverPiece(engine, parent, Grid::Centre(t), {32, 32}, e.sprite);
            }
        }
    }
}

// One object per area holds its cover rectangles, so hiding it uncovers the whole island. The
// cover art repeats about every four tiles rather than stretching over the rectangle.
engine::GameObject& BuildCover(engine::Engine& engine, const MapData& map, const MapArea& area) {
    engine::GameObject& root = engine.CreateObject("Area" + std::to_string(area.area));
    for (const TileRect& rect : area.covers) {
        engine::GameObject& cover = engine.CreateObject("Cover" + std::to_string(area.area), &root);
        const float x0 = 32.0f * float(rect.min.x - 1), y0 = 32.0f * float(rect.min.y - 1);
        const int columns = Repeats(rect.max.x - rect.min.x + 1), rows = Repeats(rect.max.y - rect.min.y + 1);
        const engine::Vec2 size{32.0f * float(rect.max.x - rect.min.x + 1) / float(columns),
                                32.0f * float(rect.max.y - rect.min.y + 1) / float(rows)};
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const engine::Vec3 centre{x0 + size.x * (float(c) + 0.5f), y0 + size.y * (float(r) + 0.5f), 0};
                AddCoverPiece(engine, cover, centre, size, "island_cover");
            }
        }
        BuildCoverEdge(engine, map, area, rect, cover);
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
                                       LabelStyle{34, TextAlign::MiddleCenter, ui::style::kGold, true});
        ui.Id(price.gameObject(), "MapUnlockSystem.unlockButtonPrice." + std::to_string(n));
        system.unlockButtonPrices[size_t(n)] = &price;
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
const PanelLook kSecondSet{"2", Place::Center({0, 80}, {940, 620}), "panel_light", engine::PanelMotion::Pop,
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
    ui.Localized(panel, "Title", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-2 * 110, 80}}, LabelStyle{50, TextAlign::MiddleCenter, look.ink, true}, titleKey);
    ui.Localized(panel, "Text", Place::TopStrip(60, 110), LabelStyle{ui::kMinTextUnits, TextAlign::MiddleCenter, look.ink, false}, textKey);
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
        system.areas[size_t(area.area)] = &BuildCover(engine, map, area);
        system.unlockButtons[size_t(area.area)] = &BuildUnlockButton(ui, buttons, system, area);
    }
    engine::GameObject& panels = ui.Canvas("AreaPanelsCanvas", kAreaPanelsCanvasOrder).gameObject();
    BuildPanelSet(ui, panels, system, kFirstSet);
    BuildPanelSet(ui, panels, system, kSecondSet);
}

}  // namespace game
