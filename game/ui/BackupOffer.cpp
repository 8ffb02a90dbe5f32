// The start's word about the save, and its offer of the newest backup.
#include "game/ui/BackupOffer.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/PrefKeys.h"
#include "game/ui/GUI.h"
#include "game/ui/Localized.h"
#include "game/ui/SettingsPanel.h"

namespace game {

void BackupOffer::Start() {
    engine::Services& services = engine().services();
    // Once per start of the app: a prestige reset loads this scene again.
    std::optional<engine::StoreNotice> notice = std::exchange(services.storeNotice, std::nullopt);
    // A restore or an import in the game has just chosen the store: nothing to look for then.
    const bool lookForOne = notice ? notice->offerNewestBackup : !services.restartedByGame && StartsNewGame();
    const bool offer = lookForOne && FindOffer();
    if (!notice && offer) {
        engine::Log::Warn("a new game starts while the backups hold a saved game; backup {} ({}) is offered",
                          offered_.number, persistence::FormatBackupTime(offered_.takenUtc));
        notice = engine::StoreNotice{"STRING_MESSAGES_BACKUP_FOUND", {}, true};
    }
    if (notice) StartRoutine(Tell(std::move(*notice), offer));
}

// The rule the economy and the tutorial use: a store without "DateString" was never saved.
bool BackupOffer::StartsNewGame() {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    return prefs && !prefs->HasKey(persistence::keys::kDateString);
}

bool BackupOffer::FindOffer() {
    const engine::Services& services = engine().services();
    if (services.dataFolder.empty() || !services.clock) return false;
    return persistence::SaveBackups(services.dataFolder, *services.clock).ReadNewestSavedGame(offeredEntries_, offered_);
}

engine::Routine BackupOffer::Tell(engine::StoreNotice notice, bool offer) {
    co_await engine::Wait(kMessageDelay);
    const std::string said = Filled(LocalizedUpper(engine(), notice.textKey.c_str()), notice.fill);
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) StartRoutine(gui->ShowMessage(said));
    if (SettingsPanel* panel = settings.get(); panel && offer) {
        panel->OfferRestore(said, offered_, std::move(offeredEntries_));
    }
}

}  // namespace game
