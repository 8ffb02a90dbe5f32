// The settings panel's behaviour: the backup list, the confirmation, and the clipboard.
#include "game/ui/SettingsPanel.h"

#include <utility>

#include <fmt/core.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/persistence/CloudSync.h"
#include "game/persistence/StoreText.h"
#include "game/ui/GUI.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"

namespace game {
// Replacing the save takes two stages: the new entries are read whole and kept in pending_, then
// Confirm() hands them to the restart, while Cancel() and Hide() drop them. A damaged backup or
// clipboard text is therefore refused before the question appears, and the store stays untouched
// until the game has ended. The backup list is read from the data folder again at each opening.
// Refusals and the result of an export reach the player through Tell().
std::string SettingsPanel::Text(const char* key) const { return LocalizedUpper(engine(), key); }

void SettingsPanel::Tell(const char* key) {
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) StartRoutine(gui->ShowMessage(Text(key)));
}

void SettingsPanel::ShowPanel() {
    RefreshBackups();
    // Hide() empties pending_ but leaves the question's own state alone, so a question left open
    // last time has to be closed here.
    SetShown(confirmPanel, false);
    SetShown(settingsPanel, true);
    besideMorePanel_ = true;
    Fire(morePanelAnim, "Hide");
}

void SettingsPanel::Hide() {
    pending_.clear();
    SetShown(settingsPanel, false);
    // The flag is cleared as it is read. The more panel comes back only if ShowPanel() sent it
    // away; after OfferRestore() alone it is not touched.
    if (std::exchange(besideMorePanel_, false)) Fire(morePanelAnim, "Show");
}

void SettingsPanel::OfferRestore(const std::string& why, const persistence::BackupInfo& backup,
                                 std::vector<engine::PrefEntry> entries) {
    RefreshBackups();
    SetShown(settingsPanel, true);
    const std::string when = persistence::FormatBackupTime(backup.takenUtc);
    Ask(why + "\n" + Filled(Text("STRING_SETTINGS_CONFIRM_RESTORE"), {when}), std::move(entries));
}

void SettingsPanel::RefreshBackups() {
    const engine::Services& services = engine().services();
    std::vector<persistence::BackupInfo> list;
    // Without a data folder or a clock the list stays empty, which hides all the rows and shows
    // the no-backups text.
    if (!services.dataFolder.empty() && services.clock) {
        list = persistence::SaveBackups(services.dataFolder, *services.clock).List();
    }
    for (size_t i = 0; i < backupRows.size(); ++i) {
        // With 2 backups, the rows at index 0 and 1 show and those from index 2 on are hidden.
        const bool shown = i < list.size();
        SetShown(backupRows[i], shown);
        engine::Text* text = backupTexts[i].get();
        if (!shown || !text) continue;
        const persistence::BackupInfo& b = list[i];
        // The size is given in units of 1024 bytes with one decimal: 1536 bytes reads 1.5.
        text->text = Filled(Text("STRING_SETTINGS_BACKUP_ROW"),
                            {std::to_string(b.number), persistence::FormatBackupTime(b.takenUtc),
                             fmt::format("{:.1f}", double(b.bytes) / 1024.0)});
    }
    SetShown(noBackupsText, list.empty());
}

void SettingsPanel::AskRestore(int number) {
    const engine::Services& services = engine().services();
    if (services.dataFolder.empty() || !services.clock) return;
    const persistence::SaveBackups backups(services.dataFolder, *services.clock);
    const std::vector<persistence::BackupInfo> list = backups.List();
    std::vector<engine::PrefEntry> entries;
    std::string error;
    // The list was read anew above, as the backups may have changed since the rows were drawn.
    // Numbers count from 1, so the size test keeps the index number - 1 within the list further
    // down. With 3 backups, number 4 is refused without a read, and the log line then has an empty
    // error.
    if (number > static_cast<int>(list.size()) || !backups.Read(number, entries, error)) {
        engine::Log::Warn("backup {} refused: {}", number, error);
        Tell("STRING_SETTINGS_BACKUP_BROKEN");
        // Draws the rows again, so a backup that has gone since the last refresh leaves the list.
        RefreshBackups();
        return;
    }
    const std::string when = persistence::FormatBackupTime(list[static_cast<size_t>(number) - 1].takenUtc);
    Ask(Filled(Text("STRING_SETTINGS_CONFIRM_RESTORE"), {when}), std::move(entries));
}

void SettingsPanel::AskImport() {
    const auto& get = engine().services().getClipboard;
    if (!get) {
        Tell("STRING_SETTINGS_NO_CLIPBOARD");
        return;
    }
    std::vector<engine::PrefEntry> entries;
    std::string error;
    // The text is decoded into a local list, so a refusal leaves pending_ and any question already
    // open as they were.
    if (!persistence::DecodeReplacementStore(get(), entries, error)) {
        engine::Log::Warn("import refused: {}", error);
        Tell("STRING_SETTINGS_IMPORT_REFUSED");
        return;
    }
    Ask(Text("STRING_SETTINGS_CONFIRM_IMPORT"), std::move(entries));
}

void SettingsPanel::Ask(std::string question, std::vector<engine::PrefEntry> entries) {
    // The entries and the question change together, so Confirm() acts on what the text on screen
    // asks about.
    pending_ = std::move(entries);
    if (engine::Text* text = confirmText.get()) text->text = std::move(question);
    SetShown(confirmPanel, true);
}

void SettingsPanel::Cancel() {
    pending_.clear();
    SetShown(confirmPanel, false);
}

void SettingsPanel::Confirm() {
    SetShown(confirmPanel, false);
    engine::Services& services = engine().services();
    // All three are needed: restartGame to run the replacement, and the store and the clock inside
    // it.
    if (!services.restartGame || !services.prefs || !services.clock) {
        engine::Log::Warn("settings: the game cannot restart here; nothing was replaced");
        return;
    }
    // The lambda outlives this panel: it runs once the game has ended.
    services.restartGame([store = services.prefs, folder = services.dataFolder, clock = services.clock,
                          entries = std::move(pending_)] {
        // The store's entries are read when the lambda runs, not when the button is pressed, so
        // KeepingDeviceLink() works from what the ended game left there.
        persistence::ReplaceSave(*store, folder, *clock, persistence::KeepingDeviceLink(entries, store->Entries()));
    });
    pending_.clear();
}

void SettingsPanel::ExportToClipboard() {
    const engine::Services& services = engine().services();
    if (!services.setClipboard || !services.prefs) {
        Tell("STRING_SETTINGS_NO_CLIPBOARD");
        return;
    }
    const bool copied = services.setClipboard(persistence::EncodeStoreText(services.prefs->CommittedEntries()));
    // A copy that fails gives the same message as having no clipboard at all.
    Tell(copied ? "STRING_SETTINGS_EXPORTED" : "STRING_SETTINGS_NO_CLIPBOARD");
}

}  // namespace game
