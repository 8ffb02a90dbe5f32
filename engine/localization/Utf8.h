// UTF-8 code points in and out, for the places that look at texts letter by letter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Length of the UTF-8 sequence at text[i] with its code point in `out`; 0 when malformed.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& out);
// The code point at text[i], moving i past it; a malformed byte reads as U+FFFD and moves one.
char32_t NextCodePoint(std::string_view text, size_t& i);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine
