// The Arabic-digits setting: stored, shown with its check mark, re-applied by reloading Arabic.
#include "game/ui/HinduNumeralsButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"

namespace game {
namespace {
// Keeps one on/off setting in a static shared by every instance, reads it from the preferences on
// waking and writes it back on each click. A click flips the flag, stores it and reloads Arabic;
// the reload comes back through the language listener to SetupButton, which brings the check mark
// and the button's visibility in line.
constexpr const char* kArabic = "ar";
}  // namespace

void HinduNumeralsButton::Awake() { hinduNumerals = GetHinduNumeralsValue(); }

void HinduNumeralsButton::Start() {
    if (engine::LocalizationStore* store = engine().services().localization) {
        // The callback holds this component's bare pointer, so the listener is kept in a member
        // and released in OnDestroy.
        languageListener_ = store->AddListener([this](engine::LocalizationStore& s) { OnChangeLanguage(s); });
    }
    if (engine::Text* label = text.get()) label->text = hinduNumeralsText;
    SetupButton();
}

void HinduNumeralsButton::OnDestroy() { languageListener_.Reset(); }

void HinduNumeralsButton::SetupButton() {
    if (engine::Image* check = checkImage.get()) check->SetEnabled(hinduNumerals);
    const engine::LocalizationStore* store = engine().services().localization;
    // Without a localization store the language code comes from StatsManager, so the button can
    // still decide whether to show.
    const std::string& code = store ? store->CurrentLanguageCode() : StatsManager::languageCode.get();
    if (engine::GameObject* button = hinduButton.get()) button->SetActive(code == kArabic);
}

void HinduNumeralsButton::OnChangeLanguage(engine::LocalizationStore&) { SetupButton(); }

void HinduNumeralsButton::HinduButtonClick() {
    hinduNumerals = !hinduNumerals;
    SetupHindu();
}

void HinduNumeralsButton::SetupHindu() {
    SetHinduNumeralsValue(hinduNumerals);
    engine::LocalizationStore* store = engine().services().localization;
    // A reload that fails notifies nobody; the check mark must still follow the setting.
    if (!store || !store->ChangeLanguage(kArabic)) SetupButton();
}

bool HinduNumeralsButton::GetHinduNumeralsValue() {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    // Only a stored 1 means on; a missing key, another number or no preference store reads as off.
    return prefs && prefs->GetInt(hinduNumeralsKey, 0) == 1;
}

void HinduNumeralsButton::SetHinduNumeralsValue(bool value) {
    if (engine::PreferenceStore* prefs = engine().services().prefs) prefs->SetInt(hinduNumeralsKey, value ? 1 : 0);
}

}  // namespace game
