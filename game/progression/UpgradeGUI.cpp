// The upgrade panel: production and lifetime upgrades of every kind, bought with money.
#include "game/progression/UpgradeGUI.h"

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

namespace game {
namespace {

using Line = UpgradeGUI::Line;

// The figure a production upgrade raises, and the share of itself it grows by; null for a kind
// without one.
struct Growth {
    double* figure;
    double share;
};

Growth ProductionGrowth(stats::BuildingType& record, KindFamily family) {
    switch (family) {
        case KindFamily::WindTurbine:
            return {&static_cast<stats::PowerPlant&>(record).powerProduction, 0.5};
        case KindFamily::HeatPlant:
            return {&static_cast<stats::PowerPlant&>(record).heatProduction, 0.5};
        case KindFamily::Generator:
            return {&static_cast<stats::Generator&>(record).heatConversion, 0.25};
        case KindFamily::Office:
            return {&static_cast<stats::Office&>(record).powerConversion, 0.5};
        case KindFamily::ResearchCenter:
            return {&static_cast<stats::ResearchCenter&>(record).resPointsProduction, 0.25};
        case KindFamily::Battery:
            return {&static_cast<stats::Battery&>(record).Capacity, 0.5};
        case KindFamily::ResourcesProducer:
            break;
    }
    return {nullptr, 0};
}

// Raises one record's level on the line and multiplies the figure the line acts on, as
// v + v × 0.5 (× 1.5), v + v × 0.25 (× 1.25) or v × 2, so that figures bought one level at a time
// equal the ones the catalogue computes from the levels.
void RaiseRecord(stats::BuildingType& record, KindFamily family, Line line) {
    if (line == Line::LifeTime) {
        ++record.LifeTimelvl;
        double& figure = family == KindFamily::Generator ? static_cast<stats::Generator&>(record).heatCapacitance
                                                         : static_cast<stats::PowerPlant&>(record).lifeTime;
        figure = figure * 2;
        return;
    }
    ++record.productionlvl;
    const Growth growth = ProductionGrowth(record, family);
    if (growth.figure) *growth.figure = *growth.figure + *growth.figure * growth.share;
}

// Plants upgrade alone; generators, offices and research centres as a family.
bool UpgradesAsFamily(KindFamily family) {
    return family == KindFamily::Generator || family == KindFamily::Office || family == KindFamily::ResearchCenter;
}

const UpgradeLine& LineOf(const BuildingKind& kind, Line line) {
    return line == Line::Production ? kind.production : kind.lifetime;
}

double LinePrice(const stats::BuildingType& record, Line line) {
    return line == Line::Production ? record.upgradeProductionPrice : record.upgradeLifeTimePrice;
}

}  // namespace

void UpgradeGUI::Awake() {
    Instance = this;
    // New prices, or money that came at once, change what every line shows.
    statsListener_ = StatsManager::Changed.Connect([this](StatsManager::Change c) {
        if (c == StatsManager::Change::Prices || c == StatsManager::Change::Credited) UpgradeTexts();
    });
    openingListener_ = Voltmere::GUI::UpgradePanelOpening.Connect([this] { UpgradeTexts(); });
    StartRoutine(SetupTextAtStartup());
}

void UpgradeGUI::OnDestroy() {
    languageListener_.Reset();
    statsListener_.Reset();
    openingListener_.Reset();
    if (Instance.get() == this) Instance = nullptr;
}

engine::Routine UpgradeGUI::SetupTextAtStartup() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    co_await engine::Wait(kSetupDelay);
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
}

void UpgradeGUI::ShowLine(const StatsManager& stats, const BuildingKind& kind, Line line) {
    if (!LineOf(kind, line).handler) return;
    const LineTexts& texts = (line == Line::Production ? productionTexts : lifeTimeTexts)[size_t(kind.buildingType)];
    engine::Image* face = texts.face.get();
    engine::Text* price = texts.price.get();
    const stats::BuildingType* record = KindRecord(stats, kind.buildingType);
    if (face && price && record) ui::ShowAffordable(*face, kLineFace, *price, stats.money >= LinePrice(*record, line));
}

void UpgradeGUI::Upgrade(int32_t buildingType, Line line) {
    StatsManager* stats = StatsManager::Instance.get();
    const BuildingKind* kind = Kind(buildingType);
    if (!stats || !kind || !LineOf(*kind, line).handler) return;
    stats::BuildingType& record = *kind->record(*stats);
    const double price = LinePrice(record, line);
    if (!(stats->money >= price)) {
        RefusePress(engine(), "not enough money");
        return;
    }
    stats->money -= price;
    if (UpgradesAsFamily(kind->family)) {
        for (const BuildingKind& member : BuildingKinds()) {
            if (member.family == kind->family) RaiseRecord(*member.record(*stats), member.family, line);
        }
    } else {
        RaiseRecord(record, kind->family, line);
    }
    stats->UpdateUpgradePrices();
    LineTextsOf(*kind, line);
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) {
        gui->UpdateTexts(Voltmere::GUI::kMoneyText);
        if (kind->family == KindFamily::Battery) gui->UpdateTexts(Voltmere::GUI::kPowerText);
    }
    if (BuildGUI* menu = BuildGUI::Instance.get()) menu->UpdateAllTexts();
}

void UpgradeGUI::LineTextsOf(const BuildingKind& kind, Line line) {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats || !LineOf(kind, line).handler) return;
    const stats::BuildingType& record = *KindRecord(*stats, kind.buildingType);
    const LineTexts& texts = (line == Line::Production ? productionTexts : lifeTimeTexts)[size_t(kind.buildingType)];
    if (line == Line::Production) {
        UpdateUpgradePriceText(texts.price, record.upgradeProductionPrice);
        UpdateUpgradeLvlText(texts.lvl, record.productionlvl);
    } else {
        UpdateUpgradePriceText(texts.price, record.upgradeLifeTimePrice);
        UpdateUpgradeLvlText(texts.lvl, record.LifeTimelvl);
    }
}

void UpgradeGUI::UpgradeTexts() {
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
    std::string text = STRING_LVL;
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, IntegerSystem(lvl, false));
    t->text = std::move(text);
}

void UpgradeGUI::SetupLocalizedText(engine::LocalizationStore*) {
    STRING_LVL = LocalizedUpper(engine(), "STRING_STATS_LVL");
    UpgradeTexts();
}

}  // namespace game
