// The wind turbine: a plant that needs no generator and adds its power to the stock directly.
#include "game/production/WindTurbine.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/economy/StatsManager.h"
#include "game/production/BuildingTaps.h"
#include "game/services/AchievementChecks.h"
#include "game/services/SocialPlatforms.h"

namespace game {
void WindTurbine::Awake() {
    Plant::Awake();
    animator = gameObject().GetComponent<engine::Animator>();
}

void WindTurbine::Start() { StartRoutine(AddEnergy()); }

engine::Routine WindTurbine::AddEnergy() {
    for (;;) {
        Step();
        co_await engine::Wait(1.0);
    }
}

// A turbine produces one second after a step found it alive, so a lifetime of 5 pays 5 times.
void WindTurbine::Step() {
    StatsManager* stats = StatsManager::Instance.get();
    const stats::PowerPlant* record = Record();
    if (!stats || !record) return;
    if (lastStep_ == LastStep::Alive) {
        stats->AddPower(record->powerProduction);
        lifetime -= 1;
    } else if (lastStep_ == LastStep::Expired && lifetime <= 0) {
        // A turbine renewed by a tap since the last step is working again: nothing to pay.
        AutoReplace();
    }
    Show();
}

void WindTurbine::Show() {
    const bool alive = lifetime > 0;
    Tint(alive);
    if (engine::Animator* anim = animator.get()) anim->SetBool(kStopFlag, !alive);
    lastStep_ = alive ? LastStep::Alive : LastStep::Expired;
}

void WindTurbine::Tap() {
    if (TapsBlocked() || lifetime > 0) return;
    if (!RenewByTap()) return;
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    stats->achiv_windTurbineClicks += 1;
    services::SocialPlatforms::Report(services::WindTurbineTapAchievements(stats->achiv_windTurbineClicks));
}

}  // namespace game
