// The save scheduler. A full save is: the research state and the obstacle grid into the layout
// record, the record, the economy keys and the statistics chart, then the time marks and one
// flush, so the store commits once per save and a crash leaves the last whole save.
#include "game/persistence/SavingScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/CloudSync.h"
#include "game/persistence/DateText.h"
#include "game/persistence/IdleTimer.h"
#include "game/persistence/PlayTime.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/UptimeText.h"

namespace game {
namespace {

bool Holds(const std::function<bool()>& question) { return question && question(); }

void Run(const std::function<void()>& share) {
    if (share) share();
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
    if (!services.prefs || !services.clock || !Holds(game.loaded) || resetMarked_) return false;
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
    Run(game.saveResearch);
    Run(game.saveObstacles);
    Run(game.saveLayout);
    Run(game.saveEconomy);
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
    Run(game.saveResearch);
    co_await engine::NextFrame();  // the research state
    Run(game.saveObstacles);
    co_await engine::NextFrame();
    if (savesCommitted_ != started) co_return;
    Run(game.saveLayout);
    co_await engine::NextFrame();
    if (savesCommitted_ != started) co_return;
    Run(game.saveEconomy);
    co_await engine::NextFrame();
    if (savesCommitted_ != started) co_return;
    EndSave();
}

engine::Routine SavingScript::SavingRoutine() {
    if (resetStart_) {
        // The start raised the prestige count in memory. Committing it together with the
        // cleared mark, before anything can stop the game, raises it exactly once per reset.
        co_await engine::NextFrame();
        while (!Holds(game.loaded)) co_await engine::Wait(1.0);
        resetStartLoaded_ = true;
        SaveAllData();
        co_await engine::Wait(kSavePeriod);
    } else {
        while (!Holds(game.loaded)) co_await engine::Wait(1.0);
        co_await engine::Wait(kFirstSaveDelay);
    }
    for (;;) {
        if (Holds(game.layoutLoaded)) StartRoutine(SaveAllRoutine());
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
    if (SecondsSinceProgramStart() <= kReturnThreshold) return;
    Run(game.comeBack);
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
