// The statistics panel laid out in code.
#include "game/ui/StatsPanelLayout.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "game/scene/BuildingKinds.h"
#include "game/ui/GUI.h"
#include "game/ui/GainChart.h"
#include "game/ui/ListPages.h"
#include "game/ui/StatsPanel.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;

// Vertical positions are negative downwards from the top edge. TopStrip takes its distance as a
// positive number, which is why the builders below negate these constants.
constexpr float kListTop = -175;
constexpr float kWidth = 900;
constexpr float kCardHeight = 200, kCardGap = 12;
constexpr int32_t kCardsPerPage = 5;
// Six lines in two columns make three rows, at -62, -106 and -150. The last one is 42 high and
// ends at -192, just inside the 200-unit card, so a fourth row would need a taller card.
constexpr float kCardLineTop = -62, kCardLineStep = 44;
// The first page is stacked by hand from these figures: five totals from 80 to 346, the switch
// from 360 to 470, the chart's title from 485 to 541, and the chart from 545 to 1015. Changing one
// step means checking everything below it.
constexpr float kTotalsTop = -80, kTotalsStep = 54;
constexpr float kChartTop = -545, kChartHeight = 470;
// A landscape panel is lower: the first page ends above the footer and the chart is shorter.
constexpr float kLandscapeOverviewHeight = ui::kLandscapeSidePanelHeight + kListTop - 175;
// kChartTop is negative, so this takes 545 off the page's height and the chart ends exactly at the
// bottom of the overview.
constexpr float kLandscapeChartHeight = kLandscapeOverviewHeight + kChartTop;

const LabelStyle kHeading{44, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kTotal{36, TextAlign::MiddleLeft, ui::style::kInk, false};
const LabelStyle kKindName{ui::kMinTextUnits, TextAlign::MiddleLeft, engine::kWhite, true};
const LabelStyle kCardLine{ui::kMinTextUnits, TextAlign::MiddleLeft, ui::style::kDim, false};
const LabelStyle kSwitchLabel{36, TextAlign::MiddleLeft, ui::style::kInk, false};
const LabelStyle kLegendMoney{ui::kMinTextUnits, TextAlign::MiddleLeft, ui::style::kGold, true};
const LabelStyle kLegendPower{ui::kMinTextUnits, TextAlign::MiddleLeft, ui::style::kInfo, true};
const LabelStyle kEmpty{ui::kMinTextUnits, TextAlign::MiddleCenter, ui::style::kDim, false};

// A box anchored at the top of the list, as the pages place it.
engine::GameObject& ListItem(ui::UiLayout& ui, engine::GameObject& panel, const std::string& name, float height) {
    return ui.Box(panel, name, Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {kWidth, height}});
}

void BuildTotals(ui::UiLayout& ui, StatsPanel& stats, engine::GameObject& page) {
    ui.Localized(page, "Heading", Place::TopStrip(60), kHeading, "STRING_STATS_WHOLE_MAP");
    // The fields and the ids run in parallel and are matched by index, so both lists must keep the
    // same order. Storing each label in its field is what lets StatsPanel::UpdateTotals write to
    // it later.
    engine::Ref<engine::Text>* lines[] = {&stats.allProdTxt, &stats.allSellsTxt, &stats.allBuildsTxt, &stats.allConvTxt,
                                          &stats.allCapTxt};
    const char* ids[] = {"allProdTxt", "allSellsTxt", "allBuildsTxt", "allConvTxt", "allCapTxt"};
    for (size_t i = 0; i < std::size(lines); ++i) {
        *lines[i] = &ui.IdLabel(page, std::string("StatsPanel.") + ids[i],
                                Place::TopStrip(50, -kTotalsTop + kTotalsStep * float(i)), kTotal);
    }
}

void BuildSwitch(ui::UiLayout& ui, StatsPanel& stats, engine::GameObject& page) {
    // Places the row below the five totals: 80 + 54 * 5 + 10 = 360. A sixth total would need the 5
    // raised as well.
    const float top = -kTotalsTop + kTotalsStep * 5 + 10;
    engine::GameObject& row = ui.Box(page, "AutoReplace", Place::TopStrip(110, top));
    engine::Button& button = ui.IconButton(row, "StatsPanel.AutoReplaceSwitcher", Place::At({0, 0.5f}, {0, 0}, {110, 110}),
                                           "button_grey", "icon_confirm", nullptr, stats,
                                           [s = &stats] { s->AutoReplaceSwitcher(); });
    stats.autoreplaceButton = &button;
    // The checkmark is the button's first child, so hiding it leaves the button itself visible.
    // This relies on IconButton putting its icon before any other child.
    engine::GameObject& check = button.gameObject().transform().children().front()->gameObject();
    stats.checkmark = &check;
    ui.Id(check, "StatsPanel.checkmark");
    // Stretches over the row from 130 units in, which leaves 20 units after the 110-unit button,
    // and is narrowed by the same 130 so it ends at the row's right edge.
    ui.Localized(row, "Label", Place{{0, 0}, {1, 1}, {0, 0.5f}, {130, 0}, {-130, 0}}, kSwitchLabel,
                 "STRING_STATS_AUTORENEW");
}

engine::Polyline& ChartLine(ui::UiLayout& ui, engine::GameObject& area, const std::string& id, engine::Color color) {
    // Each line fills the whole area, so the money and power lines are drawn over the same
    // rectangle.
    engine::GameObject& g = ui.Box(area, id, Place::Fill());
    auto* line = g.AddComponent<engine::Polyline>();
    line->color = color;
    ui.Id(g, id);
    return *line;
}

void BuildChart(ui::UiLayout& ui, GainChart& chart, engine::GameObject& page) {
    ui.Localized(page, "ChartTitle", Place::TopStrip(56, -kChartTop - 60), kHeading, "STRING_STATS_CHART");
    engine::Image& face = ui.Picture(page, "Chart", Place::TopStrip(kChartHeight, -kChartTop), "panel_dark");
    // Lets the background stretch to the box, whose proportions differ between portrait and
    // landscape.
    face.preserveAspect = false;
    engine::GameObject& box = face.gameObject();
    ui.Landscape(box, Place::TopStrip(kLandscapeChartHeight, -kChartTop));
    // The legend in two rows over the lines, each as wide as the chart in readable letters, clear
    // of the chart's rim.
    chart.moneyText = &ui.IdLabel(box, "GainChart.moneyText", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -26}, {-80, 44}}, kLegendMoney);
    // The money row covers 26 to 70 units below the chart's top and this one 72 to 116, so the two
    // do not overlap. Both are 80 units narrower than the chart, 40 on each side.
    chart.powerText = &ui.IdLabel(box, "GainChart.powerText", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -72}, {-80, 44}}, kLegendPower);
    // The lines keep clear of the legend and of the rounded corners.
    const Place lines{{0, 0}, {1, 1}, {0.5f, 0}, {0, 50}, {-100, -170}};
    engine::GameObject& area = ui.Box(box, "Lines", lines);
    // The top gap stays the same in both layouts: 170 - 50 and 150 - 30 both leave 120 units, just
    // under the legend's lower edge at 116. Only the space below the lines shrinks.
    ui.Landscape(area, Place{{0, 0}, {1, 1}, {0.5f, 0}, {0, 30}, {-100, -150}});
    ui.Picture(area, "Axis", Place::BottomStrip(3, -6), "", ui::style::kDim).raycastTarget = false;
    chart.moneyLine = &ChartLine(ui, area, "GainChart.moneyLine", ui::style::kGold);
    chart.powerLine = &ChartLine(ui, area, "GainChart.powerLine", ui::style::kInfo);
    // Uses the same rectangle as the lines, so the message is centred where they would be drawn.
    engine::Text& empty = ui.Localized(box, "GainChart.emptyText", lines, kEmpty, "STRING_STATS_CHART_EMPTY");
    ui.Id(empty.gameObject(), "GainChart.emptyText");
    chart.emptyText = &empty.gameObject();
}

// One card: the kind's picture and name, and its lines in two columns.
engine::GameObject& BuildKindCard(ui::UiLayout& ui, StatsPanel& stats, engine::GameObject& panel, size_t index) {
    const StatsPanel::CountedKind& counted = StatsPanel::kKinds[index];
    // The pointer is dereferenced unchecked, so every building type in kKinds must be one that
    // Kind knows.
    const BuildingKind& kind = *Kind(counted.buildingType);
    // Anchored at the top centre with no offset, like ListItem, because the pages decide where the
    // card goes.
    engine::Image& face = ui.Picture(panel, std::string("Stats.") + counted.prefix, Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {kWidth, kCardHeight}},
                                     "panel_dark");
    face.preserveAspect = false;
    engine::GameObject& card = face.gameObject();
    // The picture and the name keep clear of the card's rim (tall Arabic letters too).
    ui.Picture(card, "Icon", Place::At({0, 1}, {16, -10}, {52, 52}), kind.sprite).raycastTarget = false;
    // The icon ends at 68 and the name starts at 80, with 16 units left free on the right. Both
    // end 62 units down, exactly where the first row of lines begins.
    ui.Localized(card, "Name", Place{{0, 1}, {1, 1}, {0, 1}, {80, -10}, {-96, 52}}, kKindName, kind.titleKey);
    const auto names = StatsPanel::LineNames(kind.family);
    // Fills left to right, then down, until the first null name. Index 3 lands in column 1, row 1,
    // at -106. On a 900-unit card each label is 450 - 36 = 414 wide: the left column spans 24 to
    // 438 and the right one 462 to 876.
    for (size_t i = 0; i < names.size() && names[i]; ++i) {
        const float column = float(i % 2), row = float(i / 2);
        // 24 units from the card's edges, 24 between the columns.
        const Place place{{column * 0.5f, 1}, {column * 0.5f + 0.5f, 1}, {0, 1},
                          {column > 0 ? 12.0f : 24.0f, kCardLineTop - kCardLineStep * row}, {-36, 42}};
        // Stored under the same two indexes that StatsPanel::UpdateKind uses: the position in
        // kKinds and the position in LineNames.
        stats.kindTexts[index][i] =
            &ui.IdLabel(card, std::string("StatsPanel.") + counted.prefix + names[i], place, kCardLine);
    }
    return card;
}

}  // namespace

void BuildStatsPanel(ui::UiLayout& ui, Voltmere::GUI& gui, engine::GameObject& panel) {
    auto* stats = gui.gameObject().AddComponent<StatsPanel>();
    auto* chart = gui.gameObject().AddComponent<GainChart>();
    // The step between items is the card plus its gap, 212 units.
    ListPages& pages = BuildPageFooter(ui, panel, "StatsPanel", kCardsPerPage, kListTop, kCardHeight + kCardGap);
    // The first page is one tall item: the map's totals, the switch and the chart.
    pages.firstAlone = true;
    // As tall as a full page of cards without the gap after the last one: 5 * 212 - 12 = 1048,
    // which leaves 33 units below the chart.
    engine::GameObject& overview = ListItem(ui, panel, "Overview", kCardsPerPage * (kCardHeight + kCardGap) - kCardGap);
    ui.Landscape(overview, Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {kWidth, kLandscapeOverviewHeight}});
    BuildTotals(ui, *stats, overview);
    BuildSwitch(ui, *stats, overview);
    BuildChart(ui, *chart, overview);
    auto items = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    // The overview has to go in first, since firstAlone gives the first item a page of its own.
    items->emplace_back(&overview);
    // The cards follow in kKinds order, and i also selects the row of kindTexts that the card
    // fills. At five a page, the 32 cards need seven pages, the last holding two.
    for (size_t i = 0; i < StatsPanel::kKinds.size(); ++i) items->emplace_back(&BuildKindCard(ui, *stats, panel, i));
    pages.Keep(items);
}

}  // namespace game
