// The desktop's language: the locale of its messages, and the system's name for the language.
#pragma once

#include <string>
#include <string_view>

namespace os {

// LC_ALL, then LC_MESSAGES, then LANG, as the C library reads them; empty when none is set.
std::string DeviceLocale();

// The system's name for the language of a locale: "ChineseTraditional" for Chinese written in
// traditional letters (Taiwan, Hong Kong, Macao, or a "Hant" script), "ChineseSimplified" for
// other Chinese, otherwise the locale's language part ("fr" for "fr_FR.UTF-8").
std::string SystemLanguageName(std::string_view locale);

}  // namespace os
