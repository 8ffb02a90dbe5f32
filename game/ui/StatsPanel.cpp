// The statistics panel's counts and lines, and the automatic-renewal switch.
#include "game/ui/StatsPanel.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "game/economy/StatsManager.h"
#include "game/economy/UnlockedTech.h"
#include "game/ui/GainChart.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

using F = StatsPanel::Format;

// Has to stay equal to the building type of the "bat" row in kKinds, because UpdateTotals uses it
// to look up the number of batteries in amounts.
constexpr int32_t kBatteryType = 8;

// One line still to be written: which format it uses, the number put into it, and the flag Line
// hands on to IntegerSystem. Only the building counts turn the flag off.
struct LineValue {
    F format;
    double value;
    bool round = true;
};

// A kind's lines from its record and its count, in the order of StatsPanel::LineNames.
std::vector<LineValue> KindLines(const StatsManager& stats, const BuildingKind& kind, int32_t count) {
    // The record comes back as the base type, and the family alone decides which type the cases
    // below cast it to. The casts are unchecked, so a kind listed under the wrong family would be
    // read through the wrong structure.
    const stats::BuildingType* record = KindRecord(stats, kind.buildingType);
    const LineValue amount{F::YouHaveBuildings, double(count), false};
    switch (kind.family) {
        case KindFamily::WindTurbine:
        case KindFamily::HeatPlant: {
            const auto& p = static_cast<const stats::PowerPlant&>(*record);
            // The wind turbine makes power straight away; the others make heat.
            const double production = kind.family == KindFamily::WindTurbine ? p.powerProduction : p.heatProduction;
            // UpdateKind pairs these values with the labels by position alone, so a line added,
            // dropped or moved here needs the same change in LineNames.
            return {{F::ProductionLvl, double(p.productionlvl)}, {F::LifeTimeLvl, double(p.LifeTimelvl)},
                    {F::Production, production}, {F::LifeTime, p.lifeTime}, amount,
                    {F::TotalProduction, production * count}};
        }
        case KindFamily::ResearchCenter: {
            // One upgrade raises all three sizes: the small centre holds the level.
            const double production = static_cast<const stats::ResearchCenter&>(*record).resPointsProduction;
            // The level comes from the small centre for every size, while the production is the
            // one in this kind's own record.
            return {{F::Lvl, double(stats.smallResearchCenter.productionlvl)}, {F::Production, production}, amount,
                    {F::TotalProduction, production * count}};
        }
        case KindFamily::Battery:
            return {{F::Lvl, double(stats.battery.productionlvl)}, {F::Capacity, stats.battery.Capacity}, amount,
                    {F::TotalCapacity, stats.battery.Capacity * count}};
        case KindFamily::Office: {
            const double conversion = static_cast<const stats::Office&>(*record).powerConversion;
            // Turns the percentage into a fraction. With a bonus of 20, a conversion of 50 and 3
            // offices, bonus is 0.2, so one office shows 50 + 10 = 60 and the total shows 150 + 30
            // = 180.
            const double bonus = stats.octopusOfficeBonus / 100.0;  // per cent
            const double all = conversion * count;
            return {{F::Lvl, double(record->productionlvl)}, {F::Sells, conversion + conversion * bonus}, amount,
                    {F::TotalSells, all + all * bonus}};
        }
        case KindFamily::Generator: {
            const auto& g = static_cast<const stats::Generator&>(*record);
            // For generators the record's LifeTimelvl field supplies the maximum-heat level, not a
            // lifetime.
            return {{F::EfectivenessLvl, double(g.productionlvl)}, {F::MaxHeatLvl, double(g.LifeTimelvl)},
                    {F::Converts, g.heatConversion}, {F::MaxHeat, g.heatCapacitance}, amount,
                    {F::TotalConvertion, g.heatConversion * count}};
        }
        // This family has no lines. LineNames returns only nulls for it too, so no label is built
        // and none is written.
        case KindFamily::ResourcesProducer:
            break;
    }
    return {};
}

}  // namespace

// Indexed by Format, so the order must follow the enum exactly. A key missing in the middle would
// shift every later line onto the wrong text, and one missing at the end would leave a null
// pointer, since std::array accepts a short list.
const std::array<const char*, StatsPanel::kFormatCount> StatsPanel::kFormatKeys = {
    "STRING_STATS_TOTALPOWER",    "STRING_STATS_TOTAL_MONEYGAIN", "STRING_STATS_YOUHAVE_BUILDINS",
    "STRING_STATS_TOTALCONVERTION", "STRING_STATS_TOTALCAPACITY", "STRING_STATS_PRODUCTIONLVL",
    "STRING_STATS_LIFETIMELVL",   "STRING_STATS_PRODUCTION",      "STRING_STATS_LIFETIME",
    "STRING_STATS_TOTALPRODUCTION", "STRING_STATS_LVL",           "STRING_STATS_CAPACITY",
    "STRING_STATS_SELLS",         "STRING_STATS_TOTALSELLS",      "STRING_STATS_EFECTIVENESSLVL",
    "STRING_STATS_MAXHEATLVL",    "STRING_BUILD_CONVERTS",        "STRING_STATS_MAXHEAT"};

// Two different indexes meet here: the position in this table selects the row of kindTexts and the
// card, while the number in the entry selects the element of amounts. For example, "bat" stands at
// position 18 but is counted in amounts[8].
const std::array<StatsPanel::CountedKind, StatsPanel::kCountedKindCount> StatsPanel::kKinds = {{
    {"wT", 0},    {"sP", 21},   {"cB", 10},   {"gB", 12},    {"nR", 16},   {"tN", 17},   {"fR", 18},
    {"tok", 19},  {"st", 20},   {"ufo", 25},  {"arc", 26},   {"cRa", 28},  {"gTh", 29},  {"tsR", 30},
    {"drR", 33},  {"rCen", 6},  {"rCen2", 7}, {"rCen3", 27}, {"bat", 8},   {"off1", 1},  {"off2", 2},
    {"off3", 3},  {"off4", 4},  {"off5", 5},  {"off6", 22},  {"off7", 23}, {"off8", 32}, {"gen1", 13},
    {"gen2", 14}, {"gen3", 15}, {"gen4", 24}, {"gen5", 31},
}};

// The names are joined to the kind's prefix to form label ids, as in "StatsPanel.batCapacityTxt".
// Entries not given are null, and the card builder stops at the first one. Each family needs as
// many names as KindLines returns values, in the same order, otherwise UpdateKind would write to a
// label that was never built.
std::array<const char*, StatsPanel::kMaxLines> StatsPanel::LineNames(KindFamily family) {
    switch (family) {
        case KindFamily::WindTurbine:
        case KindFamily::HeatPlant:
            return {"ProdLvlTxt", "LifeTimeLvlTxt", "ProdTxt", "LifeTxt", "AmoTxt", "AllProdTxt"};
        case KindFamily::ResearchCenter:
            return {"LvlTxt", "Prod", "AmoTxt", "AllProdTxt"};
        case KindFamily::Battery:
            return {"LvlTxt", "CapacityTxt", "AmoTxt", "AllProdTxt"};
        case KindFamily::Office:
            return {"LvlTxt", "ConvTxt", "AmoTxt", "AllProdTxt"};
        case KindFamily::Generator:
            return {"ConversionLvlTxt", "MaxHeatLvlTxt", "ConversionTxt", "MaxHeatTxt", "AmoTxt", "AllProdTxt"};
        case KindFamily::ResourcesProducer:
            break;
    }
    return {};
}

void StatsPanel::Awake() {
    Instance = this;
    // The formats are read when the panel is made and at every language change, so a panel opened
    // before the first count already shows its lines in the player's language.
    LoadFormats();
    // Without a localization service there is no listener, and the formats loaded above simply
    // stay in use.
    if (engine::LocalizationStore* store = engine().services().localization) {
        languageListener_ = store->AddListener([this](engine::LocalizationStore& s) { SetupLocalizationTexts(s); });
    }
}

void StatsPanel::Start() { StartRoutine(StartUp()); }

void StatsPanel::OnDestroy() {
    languageListener_.Reset();
    // Instance is cleared only while it still points here, so destroying an old panel does not
    // unhook a newer one that has already taken its place.
    if (Instance.get() == this) Instance = nullptr;
}

// Waits one frame and then kStartDelay before the first count. Until then the labels hold no
// figures, unless something else calls UpdateBuildingsAmount earlier.
engine::Routine StatsPanel::StartUp() {
    co_await engine::NextFrame();
    co_await engine::Wait(kStartDelay);
    UpdateBuildingsAmount();
}

// The button and the checkmark are derived again on every update, so code that changes the
// technology or the flag need not notify the panel. With no StatsManager the checkmark is hidden.
void StatsPanel::Update() {
    SetInteractable(autoreplaceButton, UnlockedTech::IsUnlocked(kAutoRenewalTechnology));
    const StatsManager* stats = StatsManager::Instance.get();
    SetShown(checkmark, stats && stats->autoReplacing);
}

void StatsPanel::SetupLocalizationTexts(engine::LocalizationStore&) { LoadFormats(); }

void StatsPanel::LoadFormats() {
    for (size_t i = 0; i < formats.size(); ++i) formats[i] = LocalizedUpper(engine(), kFormatKeys[i]);
}

void StatsPanel::UpdateBuildingsAmount() {
    // The counts start from zero so that the last count is not carried over. Listeners receive
    // this very array by reference and must fill it before Emit returns, because UpdateTexts reads
    // it straight afterwards. If nobody listens, every count shows as 0.
    amounts.fill(0);
    AmountsAsked.Emit(amounts);
    UpdateTexts();
}

std::string StatsPanel::Line(Format format, double value, bool round) const {
    return Filled(formats[size_t(format)], {IntegerSystem(value, round)});
}

void StatsPanel::UpdateTexts() {
    UpdateTotals();
    for (size_t i = 0; i < kKinds.size(); ++i) UpdateKind(i);
    if (GainChart* chart = GainChart::Instance.get()) chart->Draw();
}

void StatsPanel::UpdateTotals() {
    const StatsManager* stats = StatsManager::Instance.get();
    // With no StatsManager the labels keep their previous text.
    if (!stats) return;
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    int32_t buildings = 0;
    double conversion = 0;
    // Only kinds listed in kKinds enter the building count, and only generators add to the
    // conversion. Three generators converting 10 each and two converting 40 each give 30 + 80 =
    // 110.
    for (const CountedKind& k : kKinds) {
        const int32_t count = amounts[size_t(k.buildingType)];
        buildings += count;
        if (Kind(k.buildingType)->family == KindFamily::Generator) {
            conversion += static_cast<const stats::Generator*>(KindRecord(*stats, k.buildingType))->heatConversion * count;
        }
    }
    SetText(allProdTxt, Line(TotalPower, gui ? gui->currentPowerGain : 0, true));
    SetText(allSellsTxt, Line(TotalMoneyGain, gui ? gui->currentMoneyGain : 0, true));
    SetText(allBuildsTxt, Line(YouHaveBuildings, buildings, false));
    SetText(allConvTxt, Line(TotalConvertion, conversion, true));
    // The base capacity counts even with no battery on the map, so this total is higher than the
    // one on the battery card, which covers the batteries alone.
    const double capacity = stats->battery.Capacity * amounts[size_t(kBatteryType)] + StatsManager::kBaseCapacity;
    SetText(allCapTxt, Line(TotalCapacity, capacity, true));
}

void StatsPanel::UpdateKind(size_t index) {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    const int32_t type = kKinds[index].buildingType;
    const std::vector<LineValue> lines = KindLines(*stats, *Kind(type), amounts[size_t(type)]);
    // Writes only as many labels as KindLines returned values; any further slots in the row are
    // left alone.
    for (size_t i = 0; i < lines.size(); ++i) {
        SetText(kindTexts[index][i], Line(lines[i].format, lines[i].value, lines[i].round));
    }
}

void StatsPanel::AutoReplaceSwitcher() {
    // Only the flag changes here; the checkmark follows at the next Update.
    if (StatsManager* stats = StatsManager::Instance.get()) stats->autoReplacing = !stats->autoReplacing;
}

}  // namespace game
