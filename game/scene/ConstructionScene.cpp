// The construction part of the game scene: the building list manager, the placement manager
// with its frames, action icon and confirmation panels, and the build menu's buttons.
#include "game/scene/ConstructionScene.h"

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/map/BuildGUI.h"
#include "game/map/BuildingSystem.h"
#include "game/map/ButtonBlockingScript.h"
#include "game/map/GameData.h"
#include "game/map/MediumGeneratorHelp.h"
#include "game/scene/BuildingTemplates.h"
#include "game/scene/SceneContent.h"
#include "game/ui/GUI.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::TextAlign;
using engine::Vec2;
using ui::LabelStyle;
using ui::Place;
using Voltmere::GUI;

constexpr const char* kPlacementFrame = "PlacementFrame";
constexpr const char* kDeletionFrame = "DeletionFrame";
// Frames over the buildings, the icon over everything on the map.
constexpr int kFrameSortingOrder = 15;
constexpr int kActionIconSortingOrder = 30;
constexpr int kNoTechnology = -1;

// A button of the menu: its kind, the technology that unlocks it and its picture.
struct MenuButton {
    int32_t buildingType;
    int32_t unlockNumber;
    const char* icon;
};

// In the order a player meets them. The coal mine and the gas tank feed nothing, so the menu
// does not offer them.
constexpr MenuButton kMenu[] = {
    {0, kNoTechnology, "windplant"},
    {21, 5, "solarplant"},
    {13, kNoTechnology, "generator1"},
    {1, 2, "office1"},
    {6, 1, "researchcenter_small"},
    {8, 4, "battery"},
    {10, 7, "coalplant"},
    {2, 8, "office2"},
    {14, kNoTechnology, "generator2"},
    {12, 10, "gasplant"},
    {7, 11, "researchcenter"},
    {16, 13, "nuclearreactor"},
    {3, 15, "office3"},
    {15, kNoTechnology, "generator3"},
    {17, 16, "thermonuclearreactor"},
    {4, 18, "office4"},
    {18, 19, "fusionreactor"},
    {5, 21, "office5"},
    {19, 22, "tokamak"},
    {24, kNoTechnology, "generator4"},
    {20, 24, "stellarator"},
    {22, 25, "office6"},
    {25, 27, "uforeactor"},
    {26, 29, "arcreactor"},
    {23, 31, "office7"},
    {27, 32, "researchcenter_thebiggest"},
    {28, 33, "cosmicradiationreactor"},
    {31, kNoTechnology, "generator5"},
    {29, 35, "geothermalreactor"},
    {30, 37, "teslareactor"},
    {32, 39, "office8"},
    {33, 40, "darkenergyreactor"},
};
// The hint beside the first locked button a new player sees.
constexpr int32_t kHintedKind = 21;

constexpr int kMenuColumns = 6;
constexpr float kMenuTop = 160;      // below the panel's title
constexpr float kCellWidth = 180, kCellHeight = 138;
constexpr float kButtonWidth = 172, kButtonHeight = 132;

void RegisterFrameTemplates(engine::Engine& engine) {
    for (const auto& [name, sprite] : {std::pair{kPlacementFrame, "frame_place"}, std::pair{kDeletionFrame, "frame_delete"}}) {
        engine.RegisterTemplate(name, [s = sprite](engine::GameObject& frame) {
            auto* r = frame.AddComponent<engine::SpriteRenderer>();
            r->sprite = s;
            r->size = {32, 32};
            r->sortingOrder = kFrameSortingOrder;
        });
    }
}

engine::GameObject& BuildActionIcon(engine::Engine& engine) {
    engine::GameObject& icon = engine.CreateObject("ActionIcon");
    auto* r = icon.AddComponent<engine::SpriteRenderer>();
    r->sprite = "icon_plus";
    r->size = {28, 28};
    r->sortingOrder = kActionIconSortingOrder;
    icon.SetActive(false);
    return icon;
}

engine::Button& PanelButton(ui::UiLayout& ui, engine::GameObject& panel, const std::string& id, float x,
                            const char* background, const char* icon, const char* caption,
                            const engine::Object& owner, std::function<void()> onClick) {
    return ui.IconButton(panel, id, Place::At({0.5f, 0}, {x, 24}, {190, 190}), background, icon, caption, owner,
                         std::move(onClick));
}

// A hidden panel at the foot of the screen with a cancel button on the left and a confirm
// button on the right.
engine::GameObject& ConfirmPanel(ui::UiLayout& ui, engine::GameObject& canvas, const std::string& id, float height) {
    engine::Image& face = ui.Picture(canvas, id, Place::At({0.5f, 0}, {0, 30}, {900, height}), "panel_dark");
    face.preserveAspect = false;
    engine::GameObject& panel = face.gameObject();
    ui.Panel(panel, false, engine::PanelMotion::SlideDown);
    ui.Id(panel, id);
    return panel;
}

void BuildConfirmPanels(ui::UiLayout& ui, BuildingSystem& system, GUI* gui) {
    engine::GameObject& canvas = ui.Canvas("ConstructionCanvas", 1).gameObject();
    engine::GameObject& build = ConfirmPanel(ui, canvas, "BuildingSystem.confirmBuildPanel", 320);
    engine::Text& cost = ui.Label(build, "BuildCost", Place::TopStrip(80, 14), LabelStyle{44, TextAlign::MiddleCenter, engine::kWhite, true});
    ui.Id(cost.gameObject(), "BuildingSystem.buildCostText");
    system.buildCostText = &cost;
    PanelButton(ui, build, "BuildingSystem.CancelBuilding", -300, "button_red", "icon_cancel", "STRING_HUD_CANCEL",
                system, [s = &system, gui] {
                    if (gui) gui->CancelBuild();
                    s->DeleteFramesIfExitBuildMode();
                });
    PanelButton(ui, build, "BuildingSystem.PlaceBuilding", 300, "button_green", "icon_confirm", "STRING_BUILD_CONFIRM",
                system, [s = &system] { s->PlaceBuilding(); });
    system.confirmBuildPanel = &build;

    engine::GameObject& del = ConfirmPanel(ui, canvas, "BuildingSystem.confirmDeletePanel", 240);
    PanelButton(ui, del, "BuildingSystem.CancelDelete", -300, "button_grey", "icon_cancel", "STRING_HUD_CANCEL", system,
                [s = &system, gui] {
                    if (gui) gui->CancelDelete();
                    s->DeleteFramesIfExitDeleteMode();
                });
    PanelButton(ui, del, "BuildingSystem.DeleteBuildings", 300, "button_red", "icon_delete", "STRING_DELETE_CONFIRM",
                system, [s = &system] { s->DeleteBuildings(); });
    system.confirmDeletePanel = &del;
}

const LabelStyle kPriceStyle{26, TextAlign::MiddleRight, ui::style::kGold, true};
const LabelStyle kLineStyle{19, TextAlign::MiddleCenter, engine::kWhite, false};

engine::Text& MenuLine(ui::UiLayout& ui, engine::GameObject& button, const char* name, float y) {
    return ui.Label(button, name, Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {-8, 28}}, kLineStyle);
}

// Picture and price on top, what it does and its lifetime or heat below; a lock over it all.
engine::Button& BuildMenuButton(ui::UiLayout& ui, engine::GameObject& panel, BuildGUI& menu, const MenuButton& b,
                                int index) {
    const int32_t n = b.buildingType;
    const float x = (float(index % kMenuColumns) + 0.5f) * kCellWidth - 540;
    const float y = -kMenuTop - float(index / kMenuColumns) * kCellHeight;
    const std::string id = "BuildGUI.ChooseBuilding." + std::to_string(n);
    engine::Image& face = ui.Picture(panel, id, Place::At({0.5f, 1}, {x, y}, {kButtonWidth, kButtonHeight}), "button_blue");
    face.preserveAspect = false;
    engine::GameObject& button = face.gameObject();
    engine::Button& control = *button.AddComponent<engine::Button>();
    control.onClick.AddListener(menu, [m = &menu, n] { m->ChooseBuilding(n); });
    ui.Id(button, id);

    ui.Picture(button, "Icon", Place::At({0, 1}, {8, -6}, {64, 64}), b.icon).raycastTarget = false;
    engine::Text& price = ui.Label(button, "Price", Place{{0, 1}, {1, 1}, {1, 1}, {-8, -8}, {-80, 56}}, kPriceStyle);
    menu.priceTexts[size_t(n)] = &price;
    ui.Id(price.gameObject(), id + ".price");
    const auto named = [&](const char* field, float lineY, engine::Ref<engine::Text>& slot) {
        if (!field) return;
        engine::Text& t = MenuLine(ui, button, field, lineY);
        slot = &t;
        ui.Id(t.gameObject(), std::string("BuildGUI.") + field);
    };
    named(BuildGUI::DescTextName(n), 34, menu.descTexts[size_t(n)]);
    named(BuildGUI::FigureTextName(n), 6, menu.figureTexts[size_t(n)]);

    if (b.unlockNumber == kNoTechnology) return control;
    // A shade over the whole button with the lock in its middle.
    engine::Image& lock = ui.Picture(button, "Lock", Place::Fill(), "", ui::style::kShade);
    lock.raycastTarget = false;
    ui.Picture(lock.gameObject(), "Icon", Place::Center({0, 0}, {64, 64}), "icon_lock").raycastTarget = false;
    auto* blocking = button.AddComponent<ButtonBlockingScript>();
    blocking->unlockNumber = b.unlockNumber;
    blocking->buttonChild = &lock.gameObject();
    return control;
}

void BuildMenu(ui::UiLayout& ui, engine::Engine& engine, GUI& gui) {
    engine::GameObject* panel = gui.buildingsList_Panel.get();
    if (!panel) return;
    BuildGUI& menu = *engine.CreateObject("BuildGUI").AddComponent<BuildGUI>();
    menu.buildPanel = panel;
    int index = 0;
    engine::Button* hinted = nullptr;
    for (const MenuButton& b : kMenu) {
        engine::Button& button = BuildMenuButton(ui, *panel, menu, b, index++);
        if (b.buildingType == kHintedKind) hinted = &button;
    }
    // In the free end of the last row.
    engine::Text& hint = ui.Localized(*panel, "LockedHint", Place{{0.36f, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-20, 60}},
                                      kLineStyle, "STRING_BUILD_LOCKEDHINT");
    ui.Id(hint.gameObject(), "MediumGeneratorHelp.text");
    hint.gameObject().AddComponent<MediumGeneratorHelp>()->button = hinted;
}

}  // namespace

void BuildConstruction(engine::Engine& engine) {
    ui::UiLayout ui(engine);
    RegisterBuildingTemplates(engine);
    RegisterFrameTemplates(engine);
    engine.CreateObject("GameData").AddComponent<GameData>();

    GUI* gui = engine.FindObjectOfType<GUI>();
    engine::GameObject& systemObject = engine.CreateObject("BuildingSystem");
    BuildingSystem& system = *systemObject.AddComponent<BuildingSystem>();
    if (const SceneContent* content = SceneContent::Current()) system.islands = &content->map;
    system.frameTemplate = kPlacementFrame;
    system.deleteFrameTemplate = kDeletionFrame;
    for (int32_t n = 0; n < kBuildingTypeCount; ++n) system.buildingTemplates[size_t(n)] = BuildingTemplateName(n);
    system.actionIcon = &BuildActionIcon(engine);
    system.plusSprite = "icon_plus";
    system.minusSprite = "icon_minus";
    if (gui) {
        system.exitBuildModeButton = gui->exitBuildModeButton;
        system.tutorialCanvas = gui->tutorialCanvas;
    }
    BuildConfirmPanels(ui, system, gui);
    if (gui) BuildMenu(ui, engine, *gui);
}

}  // namespace game
