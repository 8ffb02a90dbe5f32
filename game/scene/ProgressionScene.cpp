// The progression part of the game scene: the upgrade panel's lines and the research panel's
// technology buttons, each list on pages that fit the panel.
#include "game/scene/ProgressionScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/events/Octopus.h"
#include "game/progression/ResearchGUI.h"
#include "game/progression/UpgradeGUI.h"
#include "game/scene/PrestigeScene.h"
#include "game/ui/GUI.h"
#include "game/ui/ListPages.h"
#include "game/ui/OnButtonHold.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;
using Voltmere::GUI;
using Line = UpgradeGUI::Line;

// Both lists stand under the panel's title and above its footer with the page arrows.
constexpr float kListTop = -175;
constexpr float kRowWidth = 940;
// A line's button holds the figure now and next (room for two lines: long words wrap), the
// level, the price and the wait.
constexpr float kUpgradeRowHeight = 338, kUpgradeRowGap = 12, kUpgradeButtonHeight = 250;
constexpr int32_t kUpgradeRowsPerPage = 3;
// A row and its gap make a finger's width, so the rows' touch areas never overlap.
constexpr float kResearchRowHeight = 120, kResearchRowGap = ui::kFingerUnits - kResearchRowHeight;
constexpr int32_t kResearchRowsPerPage = 8;

// A kind's name on the dark row of the upgrade list.
const LabelStyle kName{38, TextAlign::MiddleLeft, engine::kWhite, true};
// The texts on the bright buttons are dark ink: white or gold on them would not read. A
// technology's name shares its row with the caption under it.
const LabelStyle kTechName{ui::kMinTextUnits, TextAlign::MiddleLeft, ui::style::kInk, true};
const LabelStyle kCaption{ui::kMinTextUnits, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kManagerCaption{ui::kMinTextUnits, TextAlign::MiddleLeft, ui::style::kInk, false};
const LabelStyle kLevel{ui::kMinTextUnits, TextAlign::MiddleCenter, ui::style::kInk, false};
const LabelStyle kPrice{ui::kMinTextUnits, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kDone{48, TextAlign::MiddleCenter, ui::style::kInk, true};

// A row of a paged list, anchored at the top of the list and placed by its pages.
engine::Image& Row(ui::UiLayout& ui, engine::GameObject& parent, const std::string& name, float height,
                   const char* sprite) {
    engine::Image& face = ui.Picture(parent, name, Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {kRowWidth, height}}, sprite);
    face.preserveAspect = false;
    return face;
}

// One string serves as both the object's name and its registered id, so the two cannot drift
// apart.
engine::Text& IdLabel(ui::UiLayout& ui, engine::GameObject& parent, const std::string& id, const Place& place,
                      const LabelStyle& style) {
    engine::Text& t = ui.Label(parent, id, place, style);
    ui.Id(t.gameObject(), id);
    return t;
}

// A strip of a line's button, kept clear of its rim at the sides: a long figure wraps there
// rather than shrinking into the rim.
Place InsideRim(Place strip) {
    strip.size.x = -36;
    return strip;
}

// One line's button: what it raises now and after the next level, the level, the price and the
// wait. Holding it buys again and again while the money lasts.
void UpgradeButton(ui::UiLayout& ui, engine::GameObject& row, UpgradeGUI& panel, const BuildingKind& kind, Line line,
                   float x, float width) {
    const UpgradeLine& l = line == Line::Production ? kind.production : kind.lifetime;
    const std::string id = std::string("UpgradeGUI.") + l.handler;
    engine::Image& face =
        ui.Picture(row, id, Place::At({0.5f, 0}, {x, 14}, {width, kUpgradeButtonHeight}), UpgradeGUI::kLineFace);
    face.preserveAspect = false;
    engine::GameObject& object = face.gameObject();
    engine::Button& button = *object.AddComponent<engine::Button>();
    button.onClick.AddListener(panel, [p = &panel, n = kind.buildingType, line] { p->Upgrade(n, line); });
    object.AddComponent<OnButtonHold>()->canRepeat = [p = &panel, n = kind.buildingType, line] {
        return p->CanUpgrade(n, line);
    };
    ui.Id(object, id);
    UpgradeGUI::LineTexts& texts = (line == Line::Production ? panel.productionTexts : panel.lifeTimeTexts)[size_t(kind.buildingType)];
    // The figure keeps clear of the button's rim, accents over capitals too.
    texts.figure = &IdLabel(ui, object, "UpgradeGUI.figureText." + std::string(l.handler), InsideRim(Place::TopStrip(90, 14)), kCaption);
    texts.lvl = &IdLabel(ui, object, std::string("UpgradeGUI.") + l.lvlText, InsideRim(Place::TopStrip(42, 104)), kLevel);
    texts.face = &face;
    texts.price = &IdLabel(ui, object, std::string("UpgradeGUI.") + l.priceText, InsideRim(Place::BottomStrip(46, 54)), kPrice);
    texts.wait = &IdLabel(ui, object, "UpgradeGUI.waitText." + std::string(l.handler), InsideRim(Place::BottomStrip(42, 12)), kLevel);
}

// "×1" or "MAX" in the panel's top left corner, across from the close button: what a press buys.
void BuyMaxSwitch(ui::UiLayout& ui, engine::GameObject& panel, UpgradeGUI& upgrades) {
    engine::Image& face = ui.Picture(panel, "UpgradeGUI.SwitchBuyMax", Place::At({0, 1}, {20, -20}, {110, 110}), "button_orange");
    face.preserveAspect = false;
    engine::GameObject& object = face.gameObject();
    object.AddComponent<engine::Button>()->onClick.AddListener(upgrades, [u = &upgrades] { u->SwitchBuyMax(); });
    ui.Id(object, "UpgradeGUI.SwitchBuyMax");
    upgrades.buyMaxText = &IdLabel(ui, object, "UpgradeGUI.buyMaxText", Place::Fill(8), kPrice);
}

void BuildUpgradePanel(ui::UiLayout& ui, engine::Engine& engine, engine::GameObject& panel) {
    UpgradeGUI& upgrades = *engine.CreateObject("UpgradeGUI").AddComponent<UpgradeGUI>();
    std::vector<const BuildingKind*> kinds;
    for (const BuildingKind& kind : BuildingKinds()) {
        if (kind.upgradePosition >= 0) kinds.push_back(&kind);
    }
    std::sort(kinds.begin(), kinds.end(),
              [](const BuildingKind* a, const BuildingKind* b) { return a->upgradePosition < b->upgradePosition; });
    BuyMaxSwitch(ui, panel, upgrades);
    ListPages& pages = BuildPageFooter(ui, panel, "UpgradeGUI", kUpgradeRowsPerPage, kListTop, kUpgradeRowHeight + kUpgradeRowGap);
    auto rows = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    for (const BuildingKind* kind : kinds) {
        engine::GameObject& row = Row(ui, panel, std::string("Upgrade.") + kind->templateName, kUpgradeRowHeight, "panel_dark").gameObject();
        rows->emplace_back(&row);
        ui.Picture(row, "Icon", Place::At({0, 1}, {24, -16}, {64, 64}), kind->sprite).raycastTarget = false;
        // Below the rim of the tall row.
        ui.Localized(row, "Name", Place{{0, 1}, {1, 1}, {0, 1}, {100, -20}, {-120, 52}}, kName, kind->titleKey);
        const bool two = kind->lifetime.handler != nullptr;
        const float width = two ? 420 : 600;
        UpgradeButton(ui, row, upgrades, *kind, Line::Production, two ? -220 : 0, width);
        if (two) UpgradeButton(ui, row, upgrades, *kind, Line::LifeTime, 220, width);
    }
    pages.Keep(rows);
}

// The currency a technology is paid in, and its name: the kind it makes buildable, or "<kind>
// manager" for automatic renewal.
engine::Button& TechnologyButton(ui::UiLayout& ui, engine::GameObject& list, ResearchGUI& research, const BuildingKind& kind,
                      const Technology& tech, bool manager) {
    const std::string id = "ResearchGUI.UnlockTech." + std::to_string(tech.index);
    const char* sprite = manager ? "button_orange" : "button_blue";
    engine::Image& face = Row(ui, list, id, kResearchRowHeight, sprite);
    research.faces[size_t(tech.index)] = {&face, sprite};
    engine::GameObject& object = face.gameObject();
    engine::Button& button = *object.AddComponent<engine::Button>();
    button.onClick.AddListener(research, [r = &research, b = &button, n = tech.index] {
        r->SetActualButton(*b);
        r->UnlockTech(n);
    });
    ui.Id(object, id);
    ui.Picture(object, "Icon", Place::At({0, 0.5f}, {16, 0}, {84, 84}), kind.sprite).raycastTarget = false;
    // The name over what the technology gives: a manager's renewal, or what the kind it unlocks does.
    const Place upper{{0, 0}, {0.72f, 1}, {0, 0.5f}, {116, 24}, {-116, 44 - kResearchRowHeight}};
    const Place lower{{0, 0}, {0.72f, 1}, {0, 0.5f}, {116, -22}, {-116, 44 - kResearchRowHeight}};
    ui.Localized(object, "Name", upper, kTechName, kind.titleKey);
    const size_t n = size_t(tech.index);
    if (manager) {
        ui.Localized(object, "Manager", lower, kManagerCaption, "STRING_RESEARCH_MANAGER");
    } else {
        research.effectTexts[n] = &IdLabel(ui, object, "ResearchGUI.effectText." + std::to_string(tech.index), lower, kManagerCaption);
        research.effectKinds[n] = kind.buildingType;
    }
    ui.Picture(object, "Currency", Place::At({1, 0.5f}, {-20, 0}, {56, 56}), tech.index == 1 ? "icon_money" : "icon_research")
        .raycastTarget = false;
    // The price over the wait until it is covered.
    research.priceTexts[n] = &IdLabel(ui, object, std::string("ResearchGUI.") + tech.priceText,
                                      Place{{0.72f, 0.5f}, {1, 1}, {1, 0.5f}, {-86, -2}, {-96, 0}},
                                      LabelStyle{36, TextAlign::MiddleRight, ui::style::kInk, true});
    research.waitTexts[n] = &IdLabel(ui, object, "ResearchGUI.waitText." + std::to_string(tech.index),
                                     Place{{0.72f, 0}, {1, 0.5f}, {1, 0.5f}, {-86, 2}, {-96, 0}},
                                     LabelStyle{ui::kMinTextUnits, TextAlign::MiddleRight, ui::style::kInk, false});
    return button;
}

// Unlike the upgrade rows, these are not given to the pages to keep. The research component holds
// the buttons and places them itself whenever the page changes.
void BuildResearchPanel(ui::UiLayout& ui, engine::Engine& engine, engine::GameObject& panel) {
    ResearchGUI& research = *engine.CreateObject("ResearchGUI").AddComponent<ResearchGUI>();
    ListPages& pages = BuildPageFooter(ui, panel, "ResearchGUI", kResearchRowsPerPage, kListTop, kResearchRowHeight + kResearchRowGap);
    research.pages = &pages;
    // The step is negative because rows go downwards: -(112 + 12) = -124 for each row, starting at
    // -175. These repeat the values given to the page footer and must stay equal to them.
    research.yOffset = -(kResearchRowHeight + kResearchRowGap);
    research.b0yOffset = kListTop;
    research.researchNotDone.emplace_back(&pages.gameObject());
    // One slot for each technology index, empty until a kind claims it.
    std::vector<engine::Ref<engine::Button>> byTech(static_cast<size_t>(kTechnologyCount));
    for (const BuildingKind& kind : BuildingKinds()) {
        // A kind can give two rows, one for the technology that makes it buildable and one for its
        // manager.
        for (const bool manager : {false, true}) {
            const Technology& tech = manager ? kind.manager : kind.technology;
            // This test has to come before the index is used, since kNoTechnology is not a slot.
            if (tech.index == kNoTechnology) continue;
            byTech[size_t(tech.index)] = &TechnologyButton(ui, panel, research, kind, tech, manager);
        }
    }
    // The buttons were made in the order of the kinds and are listed here in panel order. A
    // technology named in kPanelOrder but claimed by no kind leaves an empty reference in the
    // list.
    for (const int32_t tech : ResearchGUI::kPanelOrder) research.buttons.push_back(byTech[size_t(tech)]);
    pages.onPageChanged = [r = &research] { r->RecalculatePos(); };

    engine::Text& done = ui.Localized(panel, "ResearchDone", Place::Center({0, 0}, {800, 300}), kDone, "STRING_RESEARCH_DONE");
    ui.Id(done.gameObject(), "ResearchGUI.researchDone");
    research.researchDone.emplace_back(&done.gameObject());
    // Hidden from the start; its object is listed in researchDone, the counterpart of
    // researchNotDone, which holds the pages.
    done.gameObject().SetActive(false);

    // The octopus's own button: research shows it when technology 2 is researched.
    if (const Octopus* octopus = ui.engine().FindObjectOfType<Octopus>()) {
        // The octopus has to be built before this panel; otherwise newOfferButton stays unset.
        if (engine::GameObject* offer = octopus->newOfferButton.get()) {
            ui.Id(*offer, "ResearchGUI.newOfferButton");
            research.newOfferButton = offer;
        }
    }
}

}  // namespace

// Needs the HUD to exist already, because the panels it fills are taken from the GUI component.
void BuildProgression(engine::Engine& engine) {
    GUI* gui = engine.FindObjectOfType<GUI>();
    // Upgrade and research panels are required together: if either is missing, nothing is filled,
    // not even the prestige panel. The prestige panel alone is optional.
    if (!gui || !gui->upgradePanel.get() || !gui->researchPanel.get()) return;
    ui::UiLayout ui(engine);
    BuildUpgradePanel(ui, engine, *gui->upgradePanel);
    BuildResearchPanel(ui, engine, *gui->researchPanel);
    if (engine::GameObject* prestige = gui->prestigePanel.get()) BuildPrestigePanel(ui, engine, *prestige);
}

}  // namespace game
