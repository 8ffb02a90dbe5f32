// The save scheduler: the full save (at once or one share per frame), the periodic save, and
// the trips to and from the background.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "game/persistence/SaveValues.h"

namespace game {

class SavingScript : public engine::Component {
public:
    static constexpr double kFirstSaveDelay = 5;
    static constexpr double kSavePeriod = 30;
    // Shorter trips to the background credit nothing.
    static constexpr double kReturnThreshold = 60;

    static inline engine::Ref<SavingScript> Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // A full save, every share at once; the argument is not used.
    void SaveAllData(bool usePastDate = false);
    // The same save, one share per frame.
    engine::Routine SaveAllRoutine();
    // Waits for the economy and the layout, then saves 5 s later and every 30 s.
    engine::Routine SavingRoutine();
    // For an overlay that hides the game: time stands still while it is hidden.
    void OnGameHidden(bool isGameShown);
    // The prestige reset's mark, made durable on its own; this game saves nothing after it, so
    // the restart finds the last full save plus the mark.
    void MarkPrestigeReset();

    // A save spread over frames has begun and not yet committed: a commit now would hold half
    // of it.
    bool SaveUnderWay() const { return saveUnderWay_; }

    // The typed value operations over the game's store and clock.
    persistence::SaveValues Values() const;

private:
    // Steps of a full save; false when the game is not loaded yet and nothing may be written.
    bool BeginSave();
    void EndSave();
    void ComeBack();
    // Real time since the program started, the time in the background included.
    double SecondsSinceProgramStart() const;

    // The device's real time (`IdleTimer::RealTimeNow`) when this run of the program first
    // loaded the game scene; a prestige's reload of the scene keeps it.
    static inline engine::Static<std::optional<double>> programStart_{std::nullopt};

    bool saveUnderWay_ = false;
    // Counts the commits, so a save spread over frames sees a whole save made meanwhile.
    int savesCommitted_ = 0;
    // This start found a reset pending: its first save, at once, ends the reset.
    bool resetStart_ = false;
    // Every component of the reset start has run its first frame.
    bool resetStartLoaded_ = false;
    // The reset is marked: the next start takes the reset path.
    bool resetMarked_ = false;
};

}  // namespace game
