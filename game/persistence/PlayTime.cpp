// Play time: counted by frames' real steps, kept as a number text.
#include "game/persistence/PlayTime.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "game/persistence/NumberText.h"
#include "game/persistence/PrefKeys.h"

namespace persistence {

void PlayTime::Awake() {
    Instance = this;
    if (const engine::PreferenceStore* prefs = engine().services().prefs) {
        // A missing key or unreadable text counts as 0, and the clamp lifts a negative total to 0.
        // The constant stands first on purpose: std::max returns its first argument when the
        // comparison fails, so a stored "NaN" also becomes 0.
        seconds = std::max(0.0, ParseNumberText(prefs->GetString(keys::kPlayTime, "0")));
    }
}

void PlayTime::OnDestroy() {
    // A newer instance may already have replaced this one; its registration must survive.
    if (Instance.get() == this) Instance = nullptr;
}

void PlayTime::Update() { seconds += engine().clock().unscaledDeltaTime(); }

void PlayTime::Save(engine::PreferenceStore& store) const { store.SetString(keys::kPlayTime, FormatNumberText(seconds)); }

double StoredPlayTime(const std::vector<engine::PrefEntry>& entries) {
    for (const engine::PrefEntry& e : entries) {
        if (e.key != keys::kPlayTime) continue;
        // An entry under this key that holds no string is passed over.
        if (const auto* text = std::get_if<std::string>(&e.value)) return std::max(0.0, ParseNumberText(*text));
    }
    return 0;
}

}  // namespace persistence
