// The number display switch: read at the scene's start, stored when switched, and every amount
// shown written again.
#include "game/ui/NumberDisplaySetting.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/PrefKeys.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

using persistence::keys::kNumberDisplay;

// Keeps three things in step: the notation in use, its stored preference and the texts on screen.
// Awake sets the notation before Start writes the sample. A switch sets the new notation first,
// then stores it and only then rewrites the texts, which would otherwise come out in the old
// notation.
constexpr int32_t kShortValue = 0, kScientificValue = 1;

}  // namespace

void NumberDisplaySetting::Awake() {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    // With no preference store, or nothing stored yet, amounts use short suffixes.
    const int32_t stored = prefs ? prefs->GetInt(kNumberDisplay, kShortValue) : kShortValue;
    if (stored != kShortValue && stored != kScientificValue) {
        // Left as it is in the store: only the player's next switch replaces it.
        engine::Log::Warn("\"{}\" is {}, not 0 or 1: amounts are shown with short suffixes", kNumberDisplay, stored);
    }
    // Only a stored 1 gives scientific notation: a 7, say, is warned about above and then treated
    // as short.
    SetNumberDisplay(stored == kScientificValue ? NumberDisplay::Scientific : NumberDisplay::Short);
}

void NumberDisplaySetting::Start() { Show(); }

void NumberDisplaySetting::SwitchNumberDisplay() {
    const bool scientific = CurrentNumberDisplay() != NumberDisplay::Scientific;
    SetNumberDisplay(scientific ? NumberDisplay::Scientific : NumberDisplay::Short);
    if (engine::PreferenceStore* prefs = engine().services().prefs) {
        // Without a store the switch still takes effect, but it is not remembered.
        prefs->SetInt(kNumberDisplay, scientific ? kScientificValue : kShortValue);
    }
    Show();
    RewriteAmounts();
}

void NumberDisplaySetting::Show() {
    SetShown(checkmark, CurrentNumberDisplay() == NumberDisplay::Scientific);
    SetText(sampleText, IntegerSystem(kSampleAmount, true));
}

void NumberDisplaySetting::RewriteAmounts() {
    if (engine::LocalizationStore* store = engine().services().localization) {
        store->ChangeLanguage(store->CurrentLanguageCode());
    }
    Switched.Emit();
}

}  // namespace game
