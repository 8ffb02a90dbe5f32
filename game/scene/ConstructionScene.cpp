// The construction part of the game scene: the building list manager, the placement manager
// with its frames, action icon and confirmation panels, and the build menu's cards on pages.
#include "game/scene/ConstructionScene.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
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
// The hint beside the first locked button a new player sees.
constexpr int32_t kHintedKind = 21;

// The menu's grid: pages of 2 × 3 cards, wide enough for a kind's name and figures in letters
// that stay readable in a small window, centred in the panel under the title and above the
// footer with the page arrows.
constexpr int kMenuColumns = 2, kMenuRows = 3;
constexpr int kCardsPerPage = kMenuColumns * kMenuRows;
constexpr float kGridTop = 160;
constexpr float kCardWidth = 480, kCardHeight = 290;
constexpr float kColumnGap = 20, kRowGap = 10;
constexpr float GridWidth(int columns) { return float(columns) * kCardWidth + float(columns - 1) * kColumnGap; }
constexpr float kGridWidth = GridWidth(kMenuColumns);
constexpr engine::Vec2 kArrowSize{130, 110};
constexpr float kArrowY = 30;
constexpr float kHintY = 146, kHintHeight = 44;
// Landscape: the same six cards in three columns of two, in a wider and lower menu at the right.
constexpr int kLandscapeRows = 2, kLandscapeColumns = kCardsPerPage / kLandscapeRows;
constexpr float kLandscapeMenuHeight =
    kGridTop + kLandscapeRows * kCardHeight + (kLandscapeRows - 1) * kRowGap + kHintY + kHintHeight + 20;
constexpr engine::Vec2 kLandscapeMenuSize{GridWidth(kLandscapeColumns) + 100, kLandscapeMenuHeight};
static_assert(kGridTop + kMenuRows * kCardHeight + (kMenuRows - 1) * kRowGap <= ui::kBuildPanelHeight - kHintY - kHintHeight,
              "the cards stand clear of the footer");
// The arrows stand under the grid's outer columns, so they stay by the cards in a wide window.
constexpr float ArrowX(float gridWidth) { return (gridWidth - kArrowSize.x) / 2; }
constexpr float kArrowX = ArrowX(kGridWidth);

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
    return ui.IconButton(panel, id, Place::At({0.5f, 0}, {x, 24}, {230, 190}), background, icon, caption, owner,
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
                }).backCloses = true;
    PanelButton(ui, build, "BuildingSystem.PlaceBuilding", 300, "button_green", "icon_confirm", "STRING_BUILD_CONFIRM",
                system, [s = &system] { s->PlaceBuilding(); });
    system.confirmBuildPanel = &build;

    engine::GameObject& del = ConfirmPanel(ui, canvas, "BuildingSystem.confirmDeletePanel", 240);
    PanelButton(ui, del, "BuildingSystem.CancelDelete", -300, "button_grey", "icon_cancel", "STRING_HUD_CANCEL", system,
                [s = &system, gui] {
                    if (gui) gui->CancelDelete();
                    s->DeleteFramesIfExitDeleteMode();
                }).backCloses = true;
    PanelButton(ui, del, "BuildingSystem.DeleteBuildings", 300, "button_red", "icon_delete", "STRING_DELETE_CONFIRM",
                system, [s = &system] { s->DeleteBuildings(); });
    system.confirmDeletePanel = &del;
}

// The card's texts are dark ink: white or gold on its bright face would not read.
const LabelStyle kNameStyle{ui::kMinTextUnits, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kPriceStyle{44, TextAlign::MiddleLeft, ui::style::kInk, true};
const LabelStyle kWaitStyle{ui::kMinTextUnits, TextAlign::MiddleLeft, ui::style::kInk, false};
const LabelStyle kDescStyle{ui::kMinTextUnits, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kFigureStyle{ui::kMinTextUnits, TextAlign::MiddleCenter, ui::style::kInk, false};
const LabelStyle kPageStyle{40, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kHintStyle{ui::kMinTextUnits, TextAlign::MiddleCenter, ui::style::kInk, false};

// A strip across the card, `top` units below its upper edge, inset by the card's rim on both sides.
Place CardLine(float top, float height) { return Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-40, height}}; }

// The card's rows from the top: the name (room for two lines, clear of the card's rim), the
// picture with the price beside it, what the kind does, and its lifetime or heat.
constexpr float kNameTop = 14, kNameHeight = 88;
constexpr float kIconTop = 104, kIconSide = 84, kPriceHeight = 48;
constexpr float kDescTop = 190, kFigureTop = 236, kLineHeight = 44;

// Where the card of `slot` stands on its page in a grid of `columns`.
Place CardPlace(int slot, int columns) {
    const float x = (float(slot % columns) - float(columns - 1) / 2) * (kCardWidth + kColumnGap);
    const float y = -kGridTop - float(slot / columns) * (kCardHeight + kRowGap);
    return Place::At({0.5f, 1}, {x, y}, {kCardWidth, kCardHeight});
}

// The kind's name on top, its picture with the price beside it, then what it does and its
// lifetime or heat; a locked card is shaded in its own rounded shape, with a lock badge in its corner.
engine::Button& BuildMenuCard(ui::UiLayout& ui, engine::GameObject& page, BuildGUI& menu, const BuildingKind& b,
                              int slot, int32_t pageIndex) {
    const int32_t n = b.buildingType;
    const std::string id = "BuildGUI.ChooseBuilding." + std::to_string(n);
    engine::Image& face = ui.Picture(page, id, CardPlace(slot, kMenuColumns), BuildGUI::kCardFace);
    face.preserveAspect = false;
    engine::GameObject& card = face.gameObject();
    ui.Landscape(card, CardPlace(slot, kLandscapeColumns));
    engine::Button& control = *card.AddComponent<engine::Button>();
    control.onClick.AddListener(menu, [m = &menu, n, pageIndex] {
        m->ShowPage(pageIndex);
        m->ChooseBuilding(n);
    });
    ui.Id(card, id);
    // The shade lies under the card's letters: drawn over them it would dim them below reading.
    if (b.technology.index != kNoTechnology) {
        engine::Image& lock = ui.Picture(card, "Lock", Place::Fill(), "button_blue", ui::style::kShade);
        lock.preserveAspect = false;
        lock.raycastTarget = false;
        // At the end of the price's row, clear of the name.
        ui.Picture(lock.gameObject(), "Icon", Place::At({1, 1}, {-24, -kIconTop - (kIconSide - 72) / 2}, {72, 72}), "icon_lock")
            .raycastTarget = false;
        auto* blocking = card.AddComponent<ButtonBlockingScript>();
        blocking->unlockNumber = b.technology.index;
        blocking->buttonChild = &lock.gameObject();
    }

    ui.Localized(card, "Name", CardLine(kNameTop, kNameHeight), kNameStyle, b.titleKey);
    ui.Picture(card, "Icon", Place::At({0, 1}, {40, -kIconTop}, {kIconSide, kIconSide}), b.sprite).raycastTarget = false;
    // The price over the wait until the money covers it.
    const float priceLeft = 40 + kIconSide + 24;
    engine::Text& price = ui.Label(
        card, "Price", Place{{0, 1}, {1, 1}, {0, 1}, {priceLeft, -kIconTop}, {-priceLeft - 20, kPriceHeight}}, kPriceStyle);
    menu.priceTexts[size_t(n)] = &price;
    ui.Id(price.gameObject(), id + ".price");
    engine::Text& wait = ui.Label(card, "Wait",
                                  Place{{0, 1}, {1, 1}, {0, 1}, {priceLeft, -kIconTop - kPriceHeight}, {-priceLeft - 20, kIconSide - kPriceHeight}},
                                  kWaitStyle);
    menu.waitTexts[size_t(n)] = &wait;
    ui.Id(wait.gameObject(), id + ".wait");
    const auto line = [&](const char* field, const Place& place, const LabelStyle& style, engine::Ref<engine::Text>& slotText) {
        if (!field) return;
        engine::Text& t = ui.Label(card, field, place, style);
        slotText = &t;
        ui.Id(t.gameObject(), std::string("BuildGUI.") + field);
    };
    line(BuildGUI::DescTextName(n), CardLine(kDescTop, kLineHeight), kDescStyle, menu.descTexts[size_t(n)]);
    line(BuildGUI::FigureTextName(n), CardLine(kFigureTop, kLineHeight), kFigureStyle, menu.figureTexts[size_t(n)]);

    return control;
}

// The arrows at the panel's foot, the page number between them and the locked-cards hint above it.
void BuildMenuFooter(ui::UiLayout& ui, engine::GameObject& panel, BuildGUI& menu, engine::Button* hinted) {
    const auto arrow = [&](float x) { return Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, kArrowY}, kArrowSize}; };
    const float landscapeArrowX = ArrowX(GridWidth(kLandscapeColumns));
    menu.previousPageButton = &ui.IconButton(panel, "BuildGUI.PreviousPage", arrow(-kArrowX), "button_blue", "icon_back",
                                             nullptr, menu, [m = &menu] { m->PreviousPage(); });
    menu.nextPageButton = &ui.IconButton(panel, "BuildGUI.NextPage", arrow(kArrowX), "button_blue", "icon_forward",
                                         nullptr, menu, [m = &menu] { m->NextPage(); });
    ui.Landscape(menu.previousPageButton->gameObject(), arrow(-landscapeArrowX));
    ui.Landscape(menu.nextPageButton->gameObject(), arrow(landscapeArrowX));
    const float between = 2 * (kArrowX - kArrowSize.x / 2 - 20);
    engine::Text& number = ui.Label(panel, "PageNumber", Place::At({0.5f, 0}, {0, kArrowY}, {between, kArrowSize.y}), kPageStyle);
    menu.pageText = &number;
    ui.Id(number.gameObject(), "BuildGUI.pageText");
    engine::Text& hint = ui.Localized(panel, "LockedHint", Place::At({0.5f, 0}, {0, kHintY}, {kGridWidth, kHintHeight}),
                                      kHintStyle, "STRING_BUILD_LOCKEDHINT");
    ui.Landscape(hint.gameObject(), Place::At({0.5f, 0}, {0, kHintY}, {GridWidth(kLandscapeColumns), kHintHeight}));
    ui.Id(hint.gameObject(), "MediumGeneratorHelp.text");
    hint.gameObject().AddComponent<MediumGeneratorHelp>()->button = hinted;
}

// The kinds the menu offers, in the order a player meets them. The coal mine and the gas tank feed
// nothing, so the menu does not offer them.
std::vector<const BuildingKind*> MenuKinds() {
    std::vector<const BuildingKind*> kinds;
    for (const BuildingKind& kind : BuildingKinds()) {
        if (kind.card.position >= 0) kinds.push_back(&kind);
    }
    std::sort(kinds.begin(), kinds.end(),
              [](const BuildingKind* a, const BuildingKind* b) { return a->card.position < b->card.position; });
    return kinds;
}

void BuildMenu(ui::UiLayout& ui, engine::Engine& engine, GUI& gui) {
    engine::GameObject* panel = gui.buildingsList_Panel.get();
    if (!panel) return;
    BuildGUI& menu = *engine.CreateObject("BuildGUI").AddComponent<BuildGUI>();
    menu.buildPanel = panel;
    // At the window's right edge in landscape, clear of the resources in the top left corner.
    ui.Landscape(*panel, Place{{1, 0}, {1, 0}, {1, 0}, {-20, 0}, kLandscapeMenuSize});
    menu.cardsPerPage = kCardsPerPage;
    int slot = 0;
    engine::Button* hinted = nullptr;
    engine::GameObject* page = nullptr;
    for (const BuildingKind* b : MenuKinds()) {
        if (slot % kCardsPerPage == 0) {
            page = &ui.Box(*panel, "Page" + std::to_string(menu.pages.size() + 1), Place::Fill());
            menu.pages.emplace_back(page);
        }
        const int32_t pageIndex = int32_t(menu.pages.size()) - 1;
        menu.menuKinds.push_back(b->buildingType);
        engine::Button& card = BuildMenuCard(ui, *page, menu, *b, slot++ % kCardsPerPage, pageIndex);
        if (b->buildingType == kHintedKind) hinted = &card;
    }
    BuildMenuFooter(ui, *panel, menu, hinted);
    menu.ShowPage(0);
    if (engine::Animator* anim = gui.buildPanelAnim.get()) {
        anim->OnTrigger("Show", [m = engine::Ref<BuildGUI>(&menu)] {
            if (m) m->ShowPage(m->OpeningPage());
        });
    }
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
    for (const BuildingKind& kind : BuildingKinds()) system.buildingTemplates[size_t(kind.buildingType)] = kind.templateName;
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
