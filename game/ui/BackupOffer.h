// Tells the player, at the start of the game, what happened to the save, and offers the way
// back. Two things call for it: the app's notice (engine::Services::storeNotice, such as a
// damaged store set aside), and a new game starting while the backups hold a saved game (the
// store was lost or deleted), which would otherwise begin the tutorial without a word and,
// ten minutes at a time, bury that game's backups. The message line says it (the log too),
// and where a backup is offered the settings panel opens asking whether the newest backup of
// a saved game is to replace this game; no is a new game.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Services.h"
#include "game/persistence/SaveBackups.h"

namespace game {

class SettingsPanel;

class BackupOffer : public engine::Component {
public:
    // Shown once the HUD is up, so its own start does not hide the message.
    static constexpr double kMessageDelay = 1.0;

    engine::Ref<SettingsPanel> settings;

    // First frame: takes the app's notice, or looks for a saved game beside a new one.
    void Start() override;

private:
    bool StartsNewGame();
    // The newest backup of a saved game, read whole; false when there is none.
    bool FindOffer();
    engine::Routine Tell(engine::StoreNotice notice, bool offer);

    persistence::BackupInfo offered_;
    std::vector<engine::PrefEntry> offeredEntries_;
};

}  // namespace game
