// The upgrade panel: production and lifetime upgrades of every kind, bought with money.
#include "game/progression/UpgradeGUI.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/map/BuildGUI.h"
#include "game/ui/BuyLook.h"
#include "game/ui/Feedback.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/TimeToAfford.h"

namespace game {
namespace {

using Line = UpgradeGUI::Line;

// The figure a line raises, the share of itself it grows by at each level (1 doubles it), and
// the text that names it: a format whose {0} takes "now → next" (the plants' life has none).
struct Growth {
    // Points into the live stats record, so writing through it changes the game's figure. Null
    // means the line has no figure to raise.
    double* figure;
    double share;
    const char* format;
};

// The family decides which record type the casts below assume, so it must be the record's own
// family; a mismatch would reach into the wrong type.
Growth LineGrowth(stats::BuildingType& record, KindFamily family, Line line) {
    // On a generator this line raises the heat it can hold. Every other family is treated as a
    // plant with a lifetime, so the line must not be asked of an office, research centre or
    // battery. Upgrade and LineTextsOf test the line's handler before they get here.
    if (line == Line::LifeTime) {
        if (family == KindFamily::Generator)
            return {&static_cast<stats::Generator&>(record).heatCapacitance, 1, "STRING_STATS_MAXHEAT"};
        return {&static_cast<stats::PowerPlant&>(record).lifeTime, 1, "STRING_BUILD_LIFETIME"};
    }
    switch (family) {
        case KindFamily::WindTurbine:
            return {&static_cast<stats::PowerPlant&>(record).powerProduction, 0.5, "STRING_BUILD_PRODUCESPOWER"};
        case KindFamily::HeatPlant:
            return {&static_cast<stats::PowerPlant&>(record).heatProduction, 0.5, "STRING_BUILD_PRODUCESHEAT"};
        case KindFamily::Generator:
            return {&static_cast<stats::Generator&>(record).heatConversion, 0.25, "STRING_BUILD_CONVERTS"};
        case KindFamily::Office:
            return {&static_cast<stats::Office&>(record).powerConversion, 0.5, "STRING_BUILD_SELLS"};
        case KindFamily::ResearchCenter:
            return {&static_cast<stats::ResearchCenter&>(record).resPointsProduction, 0.25,
                    "STRING_BUILD_PRODUCESRESEARCH"};
        case KindFamily::Battery:
            return {&static_cast<stats::Battery&>(record).Capacity, 0.5, "STRING_BUILD_INCREASESPOWER"};
        // No figure for this family: RaiseRecord then raises the level alone and FigureLine
        // returns an empty text.
        case KindFamily::ResourcesProducer:
            break;
    }
    return {nullptr, 0, nullptr};
}

// One level more: v + v × 0.5 (× 1.5), v + v × 0.25 (× 1.25) or v + v (× 2), so that figures
// bought one level at a time equal the ones the catalogue computes from the levels.
double Grown(double figure, const Growth& growth) { return figure + figure * growth.share; }

// Raises one record's level on the line and multiplies the figure the line acts on.
void RaiseRecord(stats::BuildingType& record, KindFamily family, Line line) {
    ++(line == Line::LifeTime ? record.LifeTimelvl : record.productionlvl);
    const Growth growth = LineGrowth(record, family, line);
    // Works on the figure as it stands, so the growth compounds: 100 at a share of 0.5 becomes
    // 150, then 225.
    if (growth.figure) *growth.figure = Grown(*growth.figure, growth);
}

// Whole figures read whole ("680"); the others, and the short forms past a thousand, with decimals.
std::string FigureNumber(double figure) {
    return IntegerSystem(figure, figure >= 1000 || figure != std::floor(figure));
}

// "HEAT 680 → 1.02k/S", "LIFE 10 → 20": what the next level makes of the figure.
std::string FigureLine(engine::Engine& engine, stats::BuildingType& record, KindFamily family, Line line) {
    const Growth growth = LineGrowth(record, family, line);
    if (!growth.figure) return {};
    std::string format = LocalizedUpper(engine, growth.format);
    // A translation without a placeholder still shows its figures: "LIFE" becomes "LIFE {0}" and
    // then "LIFE 10 → 20".
    if (format.find("{0}") == std::string::npos) format += " {0}";
    return Filled(std::move(format),
                  {FigureNumber(*growth.figure) + " \u2192 " + FigureNumber(Grown(*growth.figure, growth))});
}

// Plants upgrade alone; generators, offices and research centres as a family.
bool UpgradesAsFamily(KindFamily family) {
    return family == KindFamily::Generator || family == KindFamily::Office || family == KindFamily::ResearchCenter;
}

const UpgradeLine& LineOf(const BuildingKind& kind, Line line) {
    return line == Line::Production ? kind.production : kind.lifetime;
}

double LinePrice(const stats::BuildingType& record, Line line) {
    // Prices are stored in the record and not worked out here, so they are current only after
    // UpdateUpgradePrices has run.
    return line == Line::Production ? record.upgradeProductionPrice : record.upgradeLifeTimePrice;
}

}  // namespace

void UpgradeGUI::Awake() {
    Instance = this;
    StartRoutine(SetupTextAtStartup());
}

void UpgradeGUI::OnDestroy() {
    languageListener_.Reset();
    if (Instance.get() == this) Instance = nullptr;
}

// Fills the panel after two frames and a delay, and only then opens it to UpgradeTexts. Until
// _setup is set, UpgradeTexts returns at once and Update shows no waiting times.
engine::Routine UpgradeGUI::SetupTextAtStartup() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    co_await engine::Wait(kSetupDelay);
    // Loads STRING_LVL and the buy-max caption. Its own call to UpgradeTexts does nothing yet, as
    // _setup is still false; the call at the end of this routine does that work.
    SetupLocalizedText(nullptr);
    if (engine::LocalizationStore* store = engine().services().localization) {
        languageListener_ = store->AddListener([this](engine::LocalizationStore& s) { SetupLocalizedText(&s); });
    }
    _setup = true;
    // A panel opened before this point found nothing to show; fill it now rather than at its next opening.
    UpgradeTexts();
}

void UpgradeGUI::Update() {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    for (const BuildingKind& kind : BuildingKinds()) {
        ShowLine(*stats, kind, Line::Production);
        ShowLine(*stats, kind, Line::LifeTime);
    }
    // The faces above follow the money each frame; the waiting times are rebuilt only when the
    // refresh is due.
    if (_setup && waitRefresh_.Due(engine::Time::realtimeSinceStartup())) ShowWaits();
}

const UpgradeGUI::LineTexts& UpgradeGUI::TextsOf(const BuildingKind& kind, Line line) const {
    // Indexed by building type, so both lists need an entry for each type that has the line.
    return (line == Line::Production ? productionTexts : lifeTimeTexts)[size_t(kind.buildingType)];
}

void UpgradeGUI::ShowLine(const StatsManager& stats, const BuildingKind& kind, Line line) {
    // A line without a handler is one the kind does not offer. The test comes before the text
    // lookup here, in ShowWait and in LineTextsOf.
    if (!LineOf(kind, line).handler) return;
    const LineTexts& texts = TextsOf(kind, line);
    engine::Image* face = texts.face.get();
    engine::Text* price = texts.price.get();
    const stats::BuildingType* record = KindRecord(stats, kind.buildingType);
    if (face && price && record) ui::ShowAffordable(*face, kLineFace, *price, stats.money >= LinePrice(*record, line));
}

void UpgradeGUI::ShowWait(const StatsManager& stats, const BuildingKind& kind, Line line) {
    if (!LineOf(kind, line).handler) return;
    engine::Text* wait = TextsOf(kind, line).wait.get();
    const stats::BuildingType* record = KindRecord(stats, kind.buildingType);
    if (!wait || !record) return;
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    // Without the HUD the gain counts as zero, while the money and the price are still the real
    // ones.
    std::string text = ui::TimeToAfford(engine(), stats.money, LinePrice(*record, line), gui ? gui->currentMoneyGain : 0);
    if (wait->text != text) wait->text = std::move(text);
}

void UpgradeGUI::ShowWaits() {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    for (const BuildingKind& kind : BuildingKinds()) {
        ShowWait(*stats, kind, Line::Production);
        ShowWait(*stats, kind, Line::LifeTime);
    }
}

bool UpgradeGUI::CanUpgrade(int32_t buildingType, Line line) const {
    const StatsManager* stats = StatsManager::Instance.get();
    const BuildingKind* kind = Kind(buildingType);
    // The order matters: the kind must be known to exist before its line is looked at.
    if (!stats || !kind || !LineOf(*kind, line).handler) return false;
    return stats->money >= LinePrice(*KindRecord(*stats, buildingType), line);
}

// Buys one level: takes the price, raises the records, then recomputes prices. For a family the
// price of the pressed kind is paid once and every member goes up a level, so one office upgrade
// lifts all offices.
bool UpgradeGUI::BuyLevel(StatsManager& stats, const BuildingKind& kind, Line line) {
    const double price = LinePrice(*kind.record(stats), line);
    // Written as a negated comparison so that a NaN on either side refuses the purchase; money <
    // price would be false there and let it through.
    if (!(stats.money >= price)) return false;
    stats.money -= price;
    if (UpgradesAsFamily(kind.family)) {
        for (const BuildingKind& member : BuildingKinds()) {
            // Each member is raised through its own record and figure, so members with different
            // figures grow by the same share and not by the same amount.
            if (member.family == kind.family) RaiseRecord(*member.record(stats), member.family, line);
        }
    } else {
        RaiseRecord(*kind.record(stats), kind.family, line);
    }
    // Must run before the next purchase: Upgrade calls this in a loop, and each round reads its
    // price from the record.
    stats.UpdateUpgradePrices();
    return true;
}

void UpgradeGUI::Upgrade(int32_t buildingType, Line line) {
    StatsManager* stats = StatsManager::Instance.get();
    const BuildingKind* kind = Kind(buildingType);
    if (!stats || !kind || !LineOf(*kind, line).handler) return;
    // Level by level, each at its own price: the same money as that many single presses.
    const int32_t most = buyMax ? kMaxLevelsPerPress : 1;
    // With 250 money and successive prices of 100, 120 and 144, buy-max takes two levels, leaves
    // 30 and stops at the third.
    int32_t bought = 0;
    while (bought < most && BuyLevel(*stats, *kind, line)) ++bought;
    // Only a press that bought nothing is refused; running out of money after some levels counts
    // as success.
    if (bought == 0) {
        RefusePress(engine(), "not enough money");
        return;
    }
    LineTextsOf(*kind, line);
    ShowWaits();  // the money went down: other lines may be out of reach now
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) {
        gui->UpdateTexts(Voltmere::GUI::kMoneyText);
        // A battery's upgrade raises its capacity, so the power line on the HUD changes along with
        // the money.
        if (kind->family == KindFamily::Battery) gui->UpdateTexts(Voltmere::GUI::kPowerText);
    }
    // The build menu is refreshed too, as the upgrade changed the records of the kinds it lists.
    if (BuildGUI* menu = BuildGUI::Instance.get()) menu->UpdateAllTexts();
}

void UpgradeGUI::SwitchBuyMax() {
    buyMax = !buyMax;
    ShowBuyMax();
}

void UpgradeGUI::ShowBuyMax() {
    if (engine::Text* t = buyMaxText.get()) t->text = buyMax ? LocalizedUpper(engine(), "STRING_UPGRADE_BUYMAX") : "\u00d71";
}

// Rewrites price, level and figure from the live record, so it has to run after the purchase and
// the price update, as it does in Upgrade.
void UpgradeGUI::LineTextsOf(const BuildingKind& kind, Line line) {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats || !LineOf(kind, line).handler) return;
    stats::BuildingType& record = *kind.record(*stats);
    const LineTexts& texts = TextsOf(kind, line);
    UpdateUpgradePriceText(texts.price, LinePrice(record, line));
    UpdateUpgradeLvlText(texts.lvl, line == Line::Production ? record.productionlvl : record.LifeTimelvl);
    if (engine::Text* t = texts.figure.get()) t->text = FigureLine(engine(), record, kind.family, line);
}

void UpgradeGUI::UpgradeTexts() {
    // Before setup the level format has not been loaded, and the texts would be filled without it.
    if (!_setup) return;
    for (const BuildingKind& kind : BuildingKinds()) {
        LineTextsOf(kind, Line::Production);
        LineTextsOf(kind, Line::LifeTime);
    }
}

void UpgradeGUI::UpdateUpgradePriceText(const engine::Ref<engine::Text>& priceText, double price) {
    if (engine::Text* t = priceText.get()) t->text = IntegerSystem(price, true);
}

void UpgradeGUI::UpdateUpgradeLvlText(const engine::Ref<engine::Text>& lvlText, int32_t lvl) {
    engine::Text* t = lvlText.get();
    if (!t) return;
    // Works on a copy, so STRING_LVL keeps its placeholder for the next line. A format without {0}
    // is shown as it is, without the level.
    std::string text = STRING_LVL;
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, IntegerSystem(lvl, false));
    t->text = std::move(text);
}

void UpgradeGUI::SetupLocalizedText(engine::LocalizationStore*) {
    // Comes first, because UpgradeTexts below builds every level text from it. This also runs at
    // each language change, which is why all the texts are rewritten here.
    STRING_LVL = LocalizedUpper(engine(), "STRING_STATS_LVL");
    ShowBuyMax();
    UpgradeTexts();
    ShowWaits();
}

}  // namespace game
