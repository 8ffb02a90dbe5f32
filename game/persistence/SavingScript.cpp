// The save scheduler. A full save is: the research state and the obstacle grid into the layout
// record, the record, the economy keys and the statistics chart, then the time marks and one
// flush, so the store commits once per save and a crash leaves the last whole save.
#include "game/persistence/SavingScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/economy/StatsManager.h"
#include "game/progression/ResearchGUI.h"
#include "game/map/BuildingSystem.h"
#include "game/map/GameData.h"
#include "game/map/RemoveObstaclesWindow.h"
#include "game/persistence/CloudSync.h"
#include "game/persistence/DateText.h"
#include "game/persistence/IdleTimer.h"
#include "game/persistence/PlayTime.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/UptimeText.h"
#include "game/ui/GUI.h"
#include "game/ui/GainChart.h"

namespace game {
namespace {

bool GameLoaded() { return StatsManager::STATS_LOADED && BuildingSystem::BUILDINGS_SYSTEM_LOADED; }

// The obstacle grid into the record's working copy.
void SaveObstacles() {
    if (RemoveObstaclesWindow* window = RemoveObstaclesWindow::Instance.get()) window->Save();
}

// The economy keys, then the statistics chart's samples beside them.
void SaveEconomy() {
    if (StatsManager* stats = StatsManager::Instance.get()) stats->SaveData();
    if (GainChart* chart = GainChart::Instance.get()) chart->Save();
}

}  // namespace

void SavingScript::Awake() {
    Instance = this;
    if (const os::DeviceClock* clock = engine().services().clock; clock && !programStart_.get()) {
        programStart_ = persistence::IdleTimer::RealTimeNow(*clock);
    }
    const engine::PreferenceStore* prefs = engine().services().prefs;
    resetStart_ = prefs && prefs->GetInt(persistence::keys::kPrestidgeLoad, 0) == 1;
}

void SavingScript::Start() { StartRoutine(SavingRoutine()); }

void SavingScript::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

persistence::SaveValues SavingScript::Values() const {
    return persistence::SaveValues(*engine().services().prefs, *engine().services().clock);
}

bool SavingScript::BeginSave() {
    engine::Services& services = engine().services();
    if (!services.prefs || !services.clock || !GameLoaded() || resetMarked_) return false;
    // The loaded flags outlive the game before a reset: wait for this start's first frame.
    if (resetStart_ && !resetStartLoaded_) return false;
    // The first save after a prestige reset ends the reset.
    if (services.prefs->GetInt(persistence::keys::kPrestidgeLoad, 0) == 1) services.prefs->SetInt(persistence::keys::kPrestidgeLoad, 0);
    services.prefs->SetString(persistence::keys::kDateString,
                              persistence::FormatDateText(services.clock->LocalNow(), *services.clock));
    if (const persistence::PlayTime* playTime = persistence::PlayTime::Instance.get()) playTime->Save(*services.prefs);
    return true;
}

void SavingScript::EndSave() {
    engine::Services& services = engine().services();
    services.prefs->SetString(persistence::keys::kLastSavedUptime,
                              persistence::FormatUptimeText(services.clock->UptimeNanos()));
    const bool committed = services.prefs->Save();
    ++savesCommitted_;
    if (persistence::CloudSync* cloud = persistence::CloudSync::Instance.get(); cloud && committed) cloud->FullSaveCommitted();
}

void SavingScript::SaveAllData(bool) {
    if (!BeginSave()) return;
    // The research panel and the obstacle window copy their state into the record first.
    if (ResearchGUI* research = ResearchGUI::Instance.get()) research->Save();
    SaveObstacles();
    if (BuildingSystem* system = BuildingSystem::Instance.get()) system->Save();
    SaveEconomy();
    EndSave();
}

engine::Routine SavingScript::SaveAllRoutine() {
    if (!BeginSave()) co_return;
    // However the routine ends, the flag goes with it.
    struct UnderWay {
        bool& flag;
        explicit UnderWay(bool& f) : flag(f) { flag = true; }
        ~UnderWay() { flag = false; }
    } underWay(saveUnderWay_);
    // A whole save in between (the trip to the background) has written everything; going on
    // would commit this save's date beside a later uptime, after a clock jump a credit twice.
    const int started = savesCommitted_;
    if (ResearchGUI* research = ResearchGUI::Instance.get()) research->Save();
    co_await engine::NextFrame();  // the research state
    SaveObstacles();
    co_await engine::NextFrame();
    if (savesCommitted_ != started) co_return;
    if (BuildingSystem* system = BuildingSystem::Instance.get()) system->Save();
    co_await engine::NextFrame();
    if (savesCommitted_ != started) co_return;
    SaveEconomy();
    co_await engine::NextFrame();
    if (savesCommitted_ != started) co_return;
    EndSave();
}

engine::Routine SavingScript::SavingRoutine() {
    if (resetStart_) {
        // The start raised the prestige count in memory. Committing it together with the
        // cleared mark, before anything can stop the game, raises it exactly once per reset.
        co_await engine::NextFrame();
        while (!GameLoaded()) co_await engine::Wait(1.0);
        resetStartLoaded_ = true;
        SaveAllData();
        co_await engine::Wait(kSavePeriod);
    } else {
        while (!GameLoaded()) co_await engine::Wait(1.0);
        co_await engine::Wait(kFirstSaveDelay);
    }
    for (;;) {
        if (GameData::dataLoaded) StartRoutine(SaveAllRoutine());
        co_await engine::Wait(kSavePeriod);
    }
}

void SavingScript::OnApplicationPause(bool paused) {
    if (paused) {
        SaveAllData();
        if (persistence::CloudSync* cloud = persistence::CloudSync::Instance.get()) cloud->GoingToBackground();
    } else {
        ComeBack();
    }
}

void SavingScript::ComeBack() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats || SecondsSinceProgramStart() <= kReturnThreshold) return;
    stats->LoadTime();
    Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    if (!stats->OfflinePanelDue() || (gui && gui->DoubleOfflineIncomeActive)) return;
    engine::Log::Info("Time Load Pause");
    stats->LoadData();
    if (gui) gui->OpenChronoPanel();
}

double SavingScript::SecondsSinceProgramStart() const {
    const os::DeviceClock* clock = engine().services().clock;
    if (!clock || !programStart_.get()) return 0;
    return persistence::IdleTimer::RealTimeNow(*clock) - *programStart_.get();
}

void SavingScript::MarkPrestigeReset() {
    engine::PreferenceStore* prefs = engine().services().prefs;
    if (!prefs) return;
    resetMarked_ = true;
    prefs->SetInt(persistence::keys::kPrestidgeBefore, prefs->GetInt(persistence::keys::kPrestidge, 0));
    prefs->SetInt(persistence::keys::kPrestidgeLoad, 1);
    prefs->Save();
}

void SavingScript::OnGameHidden(bool isGameShown) { engine().SetTimeScale(isGameShown ? 1 : 0); }

}  // namespace game
