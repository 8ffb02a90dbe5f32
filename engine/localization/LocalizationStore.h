// The game's texts in every language it ships: the list of languages, the device language,
// one language loaded at a time, text by key and a notification when the language changes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/LanguageFile.h"
#include "engine/localization/LanguageListener.h"

namespace engine {

inline constexpr const char* kLanguageListFile = "languages.json";
inline constexpr const char* kFallbackLanguage = "en";

class LocalizationStore {
public:
    // `folder` holds languages.json and one <code>.json per language.
    explicit LocalizationStore(std::filesystem::path folder);
    ~LocalizationStore();
    LocalizationStore(const LocalizationStore&) = delete;
    LocalizationStore& operator=(const LocalizationStore&) = delete;

    // Reads the list of languages; no language is loaded yet.
    bool Open(std::string& error);

    const std::vector<Language>& SupportedLanguages() const { return languages_; }
    const Language* FindLanguage(std::string_view code) const;

    // The device's language if it is supported: the device locale matched by MatchLocale.
    std::optional<std::string> DeviceLanguage() const;
    // The desktop's locale (os::DeviceLocale) unless one was set.
    std::string DeviceLocale() const;
    void SetDeviceLocale(std::string locale) { deviceLocale_ = std::move(locale); }
    // The system's name for the device's language ("ChineseTraditional", "fr"; os::SystemLanguageName).
    std::string SystemLanguageName() const;
    // "pt_BR.UTF-8" → a listed "pt-BR", else "pt", else the first listed "pt-…". Chinese is two
    // written languages, so "zh_HK" matches only a listed "zh-HK" or "zh".
    std::optional<std::string> MatchLocale(std::string_view locale) const;
    // "en" when listed, else the first language.
    std::string FallbackLanguage() const;

    // Loads the language's texts, then tells every listener in registration order. A language
    // that is not listed, or whose file is missing or broken, is logged and the previous
    // language stays.
    bool ChangeLanguage(const std::string& code);
    const Language* CurrentLanguage() const;
    const std::string& CurrentLanguageCode() const { return currentCode_; }

    bool HasText(const std::string& key) const;
    // The text in the current language; a missing key gives the key itself (logged once).
    std::string GetText(const std::string& key) const;

    [[nodiscard]] LanguageListener AddListener(LanguageCallback callback);

private:
    void NotifyListeners();

    std::filesystem::path folder_;
    std::optional<std::string> deviceLocale_;
    std::vector<Language> languages_;
    std::string currentCode_;
    LanguageTexts texts_;
    mutable std::set<std::string> reportedMissing_;
    std::shared_ptr<LanguageListeners> listeners_;
};

}  // namespace engine
