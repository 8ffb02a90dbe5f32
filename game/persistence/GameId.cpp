// Game ids: drawing one, recognising one, finding it among a store's entries.
#include "game/persistence/GameId.h"

#include <random>

#include <fmt/core.h>

#include "game/persistence/PrefKeys.h"

namespace persistence {

// Makes and recognises game ids: NewGameId writes the form IsGameId accepts, and GameIdOf and
// EnsureGameId both rely on that check to treat malformed text as no id.
std::string NewGameId() {
    std::random_device device;
    const uint64_t high = device(), low = device();
    // Zero padding keeps small draws at 16 digits; without it IsGameId would refuse them.
    return fmt::format("{:016x}", high << 32 | (low & 0xffffffffu));
}

bool IsGameId(const std::string& text) {
    if (text.size() != kGameIdLength) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string GameIdOf(const std::vector<engine::PrefEntry>& entries) {
    for (const engine::PrefEntry& entry : entries) {
        if (entry.key != keys::kGameId) continue;
        const std::string* text = std::get_if<std::string>(&entry.value);
        // A value that is not a string also gives an empty id.
        return text && IsGameId(*text) ? *text : std::string();
    }
    return {};
}

void EnsureGameId(engine::PreferenceStore& prefs) {
    if (!IsGameId(prefs.GetString(keys::kGameId))) prefs.SetString(keys::kGameId, NewGameId());
}

}  // namespace persistence
