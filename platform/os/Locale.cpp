// Reading the desktop's locale from the environment.
#include "platform/os/Locale.h"

#include <cstdlib>

namespace os {

std::string DeviceLocale() {
    // An empty variable counts as unset, as in the C library.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

std::string SystemLanguageName(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = locale.substr(0, locale.find_first_of("_-"));
    if (language != "zh") return std::string(language);
    for (const std::string_view traditional : {"TW", "HK", "MO", "Hant"}) {
        if (locale.find(traditional) != std::string_view::npos) return "ChineseTraditional";
    }
    return "ChineseSimplified";
}

}  // namespace os
