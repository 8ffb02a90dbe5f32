// Upper-casing of UTF-8 texts from the language files (Latin, Greek and Cyrillic letters).
#pragma once

#include <string>
#include <string_view>

namespace game {

// Letters without a simple upper-case partner, and every other character, stay as they are.
// Invalid UTF-8 bytes are copied unchanged.
std::string UpperCase(std::string_view text);

}  // namespace game
