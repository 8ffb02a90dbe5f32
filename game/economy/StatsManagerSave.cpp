// The economy's share of a full save: every economy key in the table's order.
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/economy/StatsFields.h"
#include "game/economy/StatsManager.h"
#include "game/persistence/NumberText.h"
#include "game/ui/GUI.h"

namespace game {
namespace {

constexpr const char* kMoneyGain = "MoneyGain";
constexpr const char* kRetryMoneyGain = "SaveCurrentMoneyGain";

}  // namespace

void StatsManager::SaveData() {
    engine::PreferenceStore* prefs = engine().services().prefs;
    if (!prefs) return;
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    // The gains come from the HUD's measurement of the last second.
    persistence::FieldWriter writer(*prefs, [&](const persistence::Field& f) {
        if (f.key == kMoneyGain) {
            SaveCurrentMoneyGain();
        } else if (gui) {
            const double gain = f.key == "PowerGain" ? gui->currentPowerGain : gui->currentResearchGain;
            prefs->SetString(f.key, persistence::FormatNumberText(gain));
        }
    });
    Fields(writer);
}

void StatsManager::SaveCurrentMoneyGain() {
    CancelInvoke(kRetryMoneyGain);
    engine::PreferenceStore* prefs = engine().services().prefs;
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    if (!prefs || !gui) return;
    const int32_t officeCount = office1Amount + office2Amount + office3Amount + office4Amount + office5Amount +
                            office6Amount + office7Amount + office8Amount;
    if (officeCount == 0 || gui->currentMoneyGain > 0) {
        prefs->SetString(kMoneyGain, persistence::FormatNumberText(gui->currentMoneyGain));
        return;
    }
    // Offices but no measured income yet (the first second after a start): the old figure stays.
    Invoke(kRetryMoneyGain, [this] { SaveCurrentMoneyGain(); }, 1.0);
}

}  // namespace game
