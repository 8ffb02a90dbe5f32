// The localization store: languages from the list file, texts from one file per language.
#include "engine/localization/LocalizationStore.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "platform/os/Locale.h"

namespace engine {
namespace {

// Keeps one language's texts in memory and looks them up by key. Open fills the list of languages
// first; ChangeLanguage accepts only codes from that list, loads the texts and then runs the
// listeners. MatchLocale and FallbackLanguage only propose a code, and loading it is up to the
// caller.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The language part of a code: "zh-CN" → "zh".
std::string_view LanguagePart(std::string_view code) { return code.substr(0, code.find('-')); }

}  // namespace

LocalizationStore::LocalizationStore(std::filesystem::path folder)
    : folder_(std::move(folder)), listeners_(std::make_shared<LanguageListeners>()) {}

LocalizationStore::~LocalizationStore() = default;

bool LocalizationStore::Open(std::string& error) { return ReadLanguageList(folder_ / kLanguageListFile, languages_, error); }

// Exact, case-sensitive match. The pointer refers into languages_, so another successful Open
// invalidates it.
const Language* LocalizationStore::FindLanguage(std::string_view code) const {
    auto found = std::find_if(languages_.begin(), languages_.end(), [code](const Language& l) { return l.code == code; });
    return found == languages_.end() ? nullptr : &*found;
}

std::string LocalizationStore::DeviceLocale() const { return deviceLocale_ ? *deviceLocale_ : os::DeviceLocale(); }

std::string LocalizationStore::SystemLanguageName() const { return os::SystemLanguageName(DeviceLocale()); }

std::optional<std::string> LocalizationStore::DeviceLanguage() const { return MatchLocale(DeviceLocale()); }

// For "pt_BR.UTF-8" the suffix goes first, then "pt_BR" splits into language "pt" and withRegion
// "pt-BR". The result is spelled as in the list, not as in the locale.
std::optional<std::string> LocalizationStore::MatchLocale(std::string_view locale) const {
    locale = locale.substr(0, locale.find_first_of(".@"));  // drop ".UTF-8", "@euro"
    const size_t separator = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, separator);
    if (language.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
    const std::string withRegion =
        separator == std::string_view::npos ? std::string() : std::string(language) + "-" + std::string(locale.substr(separator + 1));
    // The outer loop runs over the wanted codes, so an exact region wins over the bare language
    // wherever the two stand in the list.
    for (const std::string_view wanted : {std::string_view(withRegion), language}) {
        for (const Language& listed : languages_) {
            if (!wanted.empty() && SameNoCase(listed.code, wanted)) return listed.code;
        }
    }
    // Stops before the pass that accepts any region, so "zh_TW" never ends up with a listed
    // "zh-CN".
    if (SameNoCase(language, "zh")) return std::nullopt;
    for (const Language& listed : languages_) {
        if (SameNoCase(LanguagePart(listed.code), language)) return listed.code;
    }
    return std::nullopt;
}

// With an empty list this still gives "en", which ChangeLanguage then refuses; front() would be
// undefined there.
std::string LocalizationStore::FallbackLanguage() const {
    if (FindLanguage(kFallbackLanguage) || languages_.empty()) return kFallbackLanguage;
    return languages_.front().code;
}

bool LocalizationStore::ChangeLanguage(const std::string& code) {
    if (!FindLanguage(code)) {
        Log::Warn("language \"{}\" is not listed in {}; keeping \"{}\"", code, (folder_ / kLanguageListFile).string(),
                  currentCode_);
        return false;
    }
    // Loaded into a local first, so a broken file leaves the current texts in place.
    LanguageTexts texts;
    std::string error;
    if (!ReadLanguageTexts(folder_ / (code + ".json"), texts, error)) {
        Log::Error("{}; keeping language \"{}\"", error, currentCode_);
        return false;
    }
    texts_ = std::move(texts);
    currentCode_ = code;
    // Missing keys are reported once per language load, so the record starts afresh. All state is
    // set before the listeners run, and GetText already answers in the new language.
    reportedMissing_.clear();
    NotifyListeners();
    return true;
}

// Null until the first successful ChangeLanguage: the current code is still empty, and a listed
// code never is.
const Language* LocalizationStore::CurrentLanguage() const { return FindLanguage(currentCode_); }

bool LocalizationStore::HasText(const std::string& key) const { return texts_.count(key) != 0; }

std::string LocalizationStore::GetText(const std::string& key) const {
    auto found = texts_.find(key);
    if (found != texts_.end()) return found->second;
    if (reportedMissing_.insert(key).second) Log::Warn("no text for \"{}\" in language \"{}\"", key, currentCode_);
    return key;
}

LanguageListener LocalizationStore::AddListener(LanguageCallback callback) {
    // Ids only count up, so an old handle cannot remove a later registration.
    const uint64_t id = listeners_->nextId++;
    listeners_->entries.push_back({id, std::make_shared<LanguageCallback>(std::move(callback))});
    return LanguageListener(listeners_, id);
}

void LocalizationStore::NotifyListeners() {
    // Listeners may add or remove listeners while being told: those added wait for the next
    // change, those removed are skipped.
    const std::vector<LanguageListeners::Entry> snapshot = listeners_->entries;
    // The snapshot shares ownership of each callback, so a listener that resets its own handle
    // does not destroy the function it is running in.
    for (const LanguageListeners::Entry& entry : snapshot) {
        if (listeners_->Contains(entry.id)) (*entry.callback)(*this);
    }
}

}  // namespace engine
