// Upper-casing of UTF-8 texts from the language files (Latin, Greek and Cyrillic letters).
#pragma once

#include <string>
#include <string_view>

namespace game {

// Letters without a simple upper-case partner, and every other character, stay as they are.
// Invalid UTF-8 bytes are copied unchanged. `language` matters only for Turkish ("tr"),
// whose dotted i upper-cases to İ.
std::string UpperCase(std::string_view text, std::string_view language = {});

}  // namespace game
