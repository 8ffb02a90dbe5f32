// The start paths of a saved game: the time away, the economy keys and the offline income.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/economy/StatsFields.h"
#include "game/economy/StatsManager.h"
#include "game/persistence/IdleTimer.h"

namespace game {
namespace {

constexpr const char* kNewIncome = "new_income";
constexpr const char* kOctopusSeconds = "OctopusSeconds";
constexpr const char* kOctopusLevel = "OctopusLVL";
constexpr float kOneDay = 86400;
// The octopus level survives only while its countdown has not run out.
constexpr float kOctopusTimerLimit = 900;
constexpr const char* kDynamiteTimer = "DynamiteTimer";
constexpr const char* kAxeTimer = "AxeTimer";
// The two settings a prestige reset keeps.
constexpr const char* kAutoReplaceSwitcher = "AutoReplaceSwitcher";
constexpr const char* kMuteSound = "MuteSound";

// A tool countdown continues from its stored value less the time away, only while below an hour.
void RestoreToolTimer(const engine::PreferenceStore& prefs, const char* key, int32_t awaySeconds, int32_t fullSeconds,
                      int32_t& timer) {
    const int64_t left = int64_t(prefs.GetInt(key)) - awaySeconds;
    if (left < fullSeconds) timer = int32_t(std::max<int64_t>(left, INT32_MIN));
}

// The time away in whole seconds, truncated; past the int32 range every countdown has run out alike.
int32_t WholeSeconds(double seconds) {
    return int32_t(std::clamp(seconds, double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

void StatsManager::LoadResetData() {
    // Everything else keeps its creation value, and no time away is measured: no offline income.
    const engine::PreferenceStore& prefs = *engine().services().prefs;
    autoReplacing = prefs.HasKey(kAutoReplaceSwitcher) && prefs.GetInt(kAutoReplaceSwitcher) != 0;
    soundMuted = prefs.GetInt(kMuteSound) != 0;
    UpgradePrices();
    Changed.Emit(Change::Credited);
    STATS_LOADED = true;
}

void StatsManager::LoadTime() {
    const engine::Services& services = engine().services();
    if (!services.prefs || !services.clock) {
        secondsDifference = 0;
        return;
    }
    secondsDifference = float(persistence::IdleTimer::GetIdleTime(*services.prefs, *services.clock));
    normalTimeDifference = persistence::IdleTimer::GetIdleTime(*services.prefs, *services.clock);
}

double StatsManager::OfflineIncomeMofidier() const {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    return prefs && prefs->HasKey(kNewIncome) ? 0.19 : 0.25;
}

void StatsManager::LoadData() {
    engine::PreferenceStore* prefs = engine().services().prefs;
    if (!prefs) {
        STATS_LOADED = true;
        return;
    }
    persistence::FieldReader reader(*prefs);
    Fields(reader);
    if (std::isnan(money)) money = 0;
    if (researchPoints < 0) researchPoints = 0;
    RestoreTimers(WholeSeconds(secondsDifference));
    if (researchPoints < 0) researchPoints = 0;
    CreditOfflineIncome();
    tempPower = power;
    if (researchPoints < 0) researchPoints = 0;
    RecalculateAndUpdate();
    STATS_LOADED = true;
}

void StatsManager::RestoreTimers(int32_t awaySeconds) {
    // The level and the rest come back while the stored rest less the time away is below 900 s.
    const engine::PreferenceStore& prefs = *engine().services().prefs;
    octTimer = prefs.GetFloat(kOctopusSeconds);
    if (octTimer - float(awaySeconds) < kOctopusTimerLimit) {
        octopusLvl = prefs.GetInt(kOctopusLevel);
        octTimer = octTimer - float(awaySeconds);
    }
    if (ToolTimers tools; ToolTimersAsked.Emit(tools)) {
        RestoreToolTimer(prefs, kDynamiteTimer, awaySeconds, tools.fullSeconds, *tools.dynamite);
        RestoreToolTimer(prefs, kAxeTimer, awaySeconds, tools.fullSeconds, *tools.axe);
    }
}

void StatsManager::CreditOfflineIncome() {
    if (!(secondsDifference > 0)) return;
    const double f = OfflineIncomeMofidier();
    const double s = float(secondsDifference) <= kOneDay ? secondsDifference : double(kOneDay);
    lastAddedOfflineMoney = (lastgameMoneyGain * s) * f;
    lastAddedOfflineResearch = lastgameResearchGain > 0 ? f * (lastgameResearchGain * s) : 0;
    money += lastAddedOfflineMoney;
    researchPoints += lastAddedOfflineResearch;
    Changed.Emit(Change::Credited);
    // Power is not limited to a day, only by the storage.
    const double p = f * (lastgamePowerGain * secondsDifference);
    power = p >= pwrCapacitance ? pwrCapacitance : power + p;
}

void StatsManager::DoubleOfflineIncome() {
    money += lastAddedOfflineMoney;
    researchPoints += lastAddedOfflineResearch;
    Changed.Emit(Change::Credited);
    Changed.Emit(Change::OfflineDoubled);
}

void StatsManager::AddChronoData() {
    Changed.Emit(Change::ResourcesRestored);
    if (engine::Animator* anim = chronoPanelAnim.get()) anim->SetTrigger("Exit");
    chronoPanelOpen = false;
    moreProductionTimer = float(moreProductionTimer - secondsDifference);
}

}  // namespace game
