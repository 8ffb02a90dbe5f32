// The settings panel, opened from the more panel: the backups with a restore button each,
// and the save copied to or replaced from the clipboard. Restoring and importing ask first,
// then the game restarts from scene 0 on the replaced store (the replaced save becomes a
// backup first).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveBackups.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SettingsPanel : public engine::Component {
public:
    static constexpr int kRows = persistence::SaveBackups::kKept;

    engine::Ref<engine::GameObject> settingsPanel, confirmPanel, noBackupsText;
    engine::Ref<engine::Text> confirmText;
    std::array<engine::Ref<engine::GameObject>, kRows> backupRows;  // row n-1 shows backup n
    std::array<engine::Ref<engine::Text>, kRows> backupTexts;
    engine::Ref<engine::Animator> morePanelAnim;  // the more panel steps aside while this one shows

    // From the more panel, which steps aside while this one shows.
    void ShowPanel();
    void Hide();
    // The start's offer of a way back (game/ui/BackupOffer.h): the panel opens on its own, asking
    // whether `backup` (its `entries`, already read whole) is to replace the game; the question
    // begins with `why`.
    void OfferRestore(const std::string& why, const persistence::BackupInfo& backup,
                      std::vector<engine::PrefEntry> entries);
    // Asks before backup `number` (1 the newest) replaces the game; a damaged one, or one the
    // game cannot play, is refused.
    void AskRestore(int number);
    // Asks before the save in the clipboard replaces the game; a text that is not a whole save,
    // or one the game cannot play, is refused.
    void AskImport();
    void Confirm();
    void Cancel();
    void ExportToClipboard();

private:
    void RefreshBackups();
    void Ask(std::string question, std::vector<engine::PrefEntry> entries);
    void Tell(const char* key);
    std::string Text(const char* key) const;

    std::vector<engine::PrefEntry> pending_;  // what Confirm() puts in the store
    bool besideMorePanel_ = false;            // opened from the more panel, which comes back at Hide()
};

}  // namespace game
