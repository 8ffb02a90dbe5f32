// The economy's share of a full save: every economy key in the table's order.
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/economy/StatsFields.h"
#include "game/economy/StatsManager.h"
#include "game/persistence/NumberText.h"

namespace game {
namespace {

constexpr const char* kMoneyGain = "MoneyGain";
constexpr const char* kRetryMoneyGain = "SaveCurrentMoneyGain";

}  // namespace

void StatsManager::SaveData() {
    engine::PreferenceStore* prefs = engine().services().prefs;
    if (!prefs) return;
    // The gains come from the HUD's measurement of the last second.
    Gains measured;
    const bool measuredAny = GainsAsked.Emit(measured);
    persistence::FieldWriter writer(*prefs, [&](const persistence::Field& f) {
        if (f.key == kMoneyGain) {
            SaveCurrentMoneyGain();
        } else if (measuredAny) {
            const double gain = f.key == "PowerGain" ? measured.power : measured.research;
            prefs->SetString(f.key, persistence::FormatNumberText(gain));
        }
    });
    Fields(writer);
}

void StatsManager::SaveCurrentMoneyGain() {
    CancelInvoke(kRetryMoneyGain);
    engine::PreferenceStore* prefs = engine().services().prefs;
    Gains measured;
    if (!prefs || !GainsAsked.Emit(measured)) return;
    const int32_t officeCount = office1Amount + office2Amount + office3Amount + office4Amount + office5Amount +
                            office6Amount + office7Amount + office8Amount;
    if (officeCount == 0 || measured.money > 0) {
        prefs->SetString(kMoneyGain, persistence::FormatNumberText(measured.money));
        return;
    }
    // Offices but no measured income yet (the first second after a start): the old figure stays.
    Invoke(kRetryMoneyGain, [this] { SaveCurrentMoneyGain(); }, 1.0);
}

}  // namespace game
