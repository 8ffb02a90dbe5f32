// The economy manager: start paths, the per-frame capacity and conversion, and the tick.
#include "game/economy/StatsManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/GameId.h"
#include "game/persistence/PrefKeys.h"

namespace game {
namespace {

using persistence::keys::kDateString;
using persistence::keys::kNewIncome;
using persistence::keys::kPrestidge;
using persistence::keys::kPrestidgeBefore;
using persistence::keys::kPrestidgeLoad;
// OfflineIncomeMofidier tests only whether the key exists and returns its own 0.19, so changing
// this value alone leaves the offline rate as it is.
constexpr float kNewIncomeMark = 0.19f;

// The office counters beside their records, office 1 first: the conversion sums them in this order.
constexpr int32_t StatsManager::*kOfficeAmounts[] = {
    &StatsManager::office1Amount, &StatsManager::office2Amount, &StatsManager::office3Amount,
    &StatsManager::office4Amount, &StatsManager::office5Amount, &StatsManager::office6Amount,
    &StatsManager::office7Amount, &StatsManager::office8Amount};
// Entry i must describe the same office as entry i of kOfficeAmounts, because the conversion
// multiplies the two by index. A new office has to be added to both tables at the same place.
constexpr stats::Office stats::Catalogue::*kOfficeRecords[] = {
    &stats::Catalogue::office1, &stats::Catalogue::office2, &stats::Catalogue::office3,
    &stats::Catalogue::office4, &stats::Catalogue::office5, &stats::Catalogue::office6,
    &stats::Catalogue::office7, &stats::Catalogue::office8};

}  // namespace

// The multiplier has to be known before DeclareBuildings, which passes it to the catalogue; the
// other way round the buildings would be declared with the default of 1.
void StatsManager::Awake() {
    Instance = this;
    if (engine::PreferenceStore* prefs = engine().services().prefs) ComputePrestidgeMultiplier(*prefs);
    if (engine::GameObject* panel = chronoPanel.get()) chronoPanelAnim = panel->GetComponent<engine::Animator>();
    DeclareBuildings();
    SetUpLanguage();
}

void StatsManager::ComputePrestidgeMultiplier(engine::PreferenceStore& prefs) {
    int32_t prestiges = prefs.GetInt(kPrestidge, 0);
    // A prestige reset takes effect at the next start, raised from the count its mark names (an
    // older game's mark names none: the stored count). A start closed before the reset's first
    // save may have left its raised count in the store; the next one comes to the same count.
    if (prefs.GetInt(kPrestidgeLoad, 0) == 1) {
        prestiges = (prefs.HasKey(kPrestidgeBefore) ? prefs.GetInt(kPrestidgeBefore) : prestiges) + 1;
        prefs.SetInt(kPrestidge, prestiges);
    }
    prestidgeMultiplier = std::pow(4.0, prestiges);
}

void StatsManager::Start() {
    if (engine::PreferenceStore* prefs = engine().services().prefs) {
        ChooseStartPath(*prefs);
    } else {
        engine::Log::Warn("StatsManager: no preference store, starting a new game");
        STATS_LOADED = true;
    }
    // Started after the start path, so the first sale already works on the restored stock.
    StartRoutine(ConvertTempPowertoPower());
}

void StatsManager::ChooseStartPath(engine::PreferenceStore& prefs) {
    // The date key is tested first: without it the game counts as new, even with the prestige flag
    // set. LoadTime must precede LoadData, which takes the time away for the timers and the
    // offline income.
    if (!prefs.HasKey(kDateString)) {
        NewGame(prefs);
    } else if (prefs.GetInt(kPrestidgeLoad, 0) == 1) {
        LoadResetData();
    } else {
        LoadTime();
        LoadData();
    }
}

void StatsManager::NewGame(engine::PreferenceStore& prefs) {
    // Its presence tells the offline income that this game has never been saved.
    prefs.SetFloat(kNewIncome, kNewIncomeMark);
    persistence::EnsureGameId(prefs);
    STATS_LOADED = true;
}

void StatsManager::OnDestroy() {
    languageListener_.Reset();
    // Cleared only while it still points here, so a manager that has since taken over in its own
    // Awake stays registered.
    if (Instance.get() == this) Instance = nullptr;
}

void StatsManager::Update() { UpdateCapacityAndConversion(); }

void StatsManager::UpdateCapacityAndConversion() {
    pwrCapacitance = battery.Capacity * batteryAmount + kBaseCapacity;
    double c = 0;
    for (size_t i = 0; i < std::size(kOfficeAmounts); ++i) {
        c += (this->*kOfficeRecords[i]).powerConversion * (this->*kOfficeAmounts[i]);
    }
    // The bonuses compound. A sum of 100 with octopusOfficeBonus 50 gives 150, and a bannerBonus
    // of 1 then doubles that to 300.
    c = c + c * (octopusOfficeBonus / 100.0f);
    powerConvertion = c + c * bannerBonus;
    ColorPowerText();
}

void StatsManager::ColorPowerText() {
    // Only a change is sent; a stock that is not a number keeps the colour it has.
    bool red;
    if (power >= pwrCapacitance && !powerRed) {
        red = true;
    } else if (power < pwrCapacitance && powerRed) {
        red = false;
    } else {
        return;
    }
    if (!Changed.Emit(red ? Change::StorageFull : Change::StorageRoom)) return;  // sent once the HUD is there
    powerRed = red;
}

void StatsManager::AddPower(double reactorActualPower) {
    // The factors are summed, then added on top of the production: with the defaults 1 + 0 + 1 =
    // 2, so 10 produced puts 30 into the stock.
    const float bonus = moneyCoef + octopusBonus + bannerBonus;
    const double added = reactorActualPower + reactorActualPower * bonus;
    tempPower += added;
    staticPower += added;
}

void StatsManager::AddResearchPoints(double actualResearchPoints) {
    researchPoints += actualResearchPoints;
    Changed.Emit(Change::Research);
}

void StatsManager::RecalculateAndUpdate() {
    RecalculateBuildings();
    UpgradePrices();
    Changed.Emit(Change::Prices);
}

engine::Routine StatsManager::ConvertTempPowertoPower() {
    for (;;) {
        co_await engine::Wait(1.0);
        SellStock();
    }
}

void StatsManager::SellStock() {
    const double sold = powerConvertion < tempPower ? powerConvertion : tempPower;
    money += sold;
    staticMoney += sold;
    tempPower -= sold;
    // What does not fit after the sale is lost.
    if (tempPower > pwrCapacitance) tempPower = pwrCapacitance;
    power = tempPower;
    Changed.Emit(Change::Power);
    Changed.Emit(Change::Money);
}

}  // namespace game
