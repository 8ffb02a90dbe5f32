// The language of the game: chosen at start, stepped by the arrow buttons, kept in
// "default_language".
#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/economy/StatsManager.h"

namespace game {
namespace {

constexpr const char* kEnglish = "en";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes outside ASCII.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void StatsManager::SetUpLanguage() {
    engine::Services& services = engine().services();
    engine::LocalizationStore* store = services.localization;
    if (!store) return;
    // Emptied first, so a repeated call does not list each language twice.
    languagesList.clear();
    for (const engine::Language& language : store->SupportedLanguages()) languagesList.push_back(language.code);
    // The first listener, so every later one reads the new code.
    languageListener_ = store->AddListener([this](engine::LocalizationStore& s) { OnLanguageChanged(s); });

    engine::PreferenceStore* prefs = services.prefs;
    // An override applies to this run only: it returns before anything is written, and the
    // player's stored choice stays untouched.
    if (!services.languageOverride.empty()) {
        ChangeLanguageOrEnglish(*store, services.languageOverride);
        return;
    }
    // Without a preference store the text is empty, which leads to the first-start path. Past that
    // check a non-empty code proves that prefs is not null, so the write below needs no test.
    std::string stored = prefs ? prefs->GetString(DEFAULT_LANGUAGE_KEY) : std::string();
    if (stored.empty()) {
        SetUpFirstLanguage(*store, prefs);
        return;
    }
    if (stored == "zh") {
        stored = "zh-CN";
        prefs->SetString(DEFAULT_LANGUAGE_KEY, stored);
    }
    // A code this version does not ship stays stored: the next start tries it again.
    ChangeLanguageOrEnglish(*store, stored);
}

// A device code is taken as it is. Failing that, only the two Chinese scripts are recognised from
// the system name, in any letter case: "ChineseTraditional" gives "zh-TW". Every other name gives
// English.
void StatsManager::SetUpFirstLanguage(engine::LocalizationStore& store, engine::PreferenceStore* prefs) {
    std::string code;
    if (const std::optional<std::string> device = store.DeviceLanguage()) {
        engine::Log::Info("DeviceCulture not null. Language code: {}", *device);
        code = *device;
    } else {
        const std::string system = Lower(store.SystemLanguageName());
        if (system.find("chinesetraditional") != std::string::npos) {
            code = "zh-TW";
        } else if (system.find("chinesesimplified") != std::string::npos) {
            code = "zh-CN";
        } else {
            engine::Log::Info("DeviceCulture null. Setup EN");
            code = kEnglish;
        }
    }
    // The detected code is stored before it is tried, so if the store refuses it and English is
    // used instead, the next start tries the detected code again.
    if (prefs) prefs->SetString(DEFAULT_LANGUAGE_KEY, code);
    ChangeLanguageOrEnglish(store, code);
}

void StatsManager::ChangeLanguageOrEnglish(engine::LocalizationStore& store, const std::string& code) {
    if (!store.ChangeLanguage(code)) store.ChangeLanguage(kEnglish);  // a failure of English is left as it is
}

void StatsManager::OnLanguageChanged(engine::LocalizationStore& languageManager) {
    // Read back from the store rather than from the request, so after a fallback languageCode
    // holds the language really in use.
    languageCode = languageManager.CurrentLanguageCode();
}

void StatsManager::NextLanguage() {
    StepLanguage(1);
    SCREENSHOTFILENAME = languageCode.get();
}

void StatsManager::PreviousLanguage() { StepLanguage(-1); }

void StatsManager::StepLanguage(int step) {
    engine::LocalizationStore* store = engine().services().localization;
    // An empty list must stop here: last would be -1 and the lookup below would index outside the
    // vector.
    if (!store || languagesList.empty()) return;
    const auto found = std::find(languagesList.begin(), languagesList.end(), store->CurrentLanguageCode());
    const int last = static_cast<int>(languagesList.size()) - 1;
    const int index = found == languagesList.end() ? -1 : static_cast<int>(found - languagesList.begin());
    int next = index + step;
    // Wraps at both ends. With five languages, 4 + 1 goes to 0 and 0 - 1 goes to 4. A current code
    // missing from the list counts as -1, so a step forward lands on the first language and a step
    // back on the last.
    if (next < 0 || next > last) next = step > 0 ? 0 : last;
    const std::string& code = languagesList[static_cast<size_t>(next)];
    store->ChangeLanguage(code);
    if (engine::PreferenceStore* prefs = engine().services().prefs) prefs->SetString(DEFAULT_LANGUAGE_KEY, code);
}

}  // namespace game
