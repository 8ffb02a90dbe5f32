// UTF-8 decoding and encoding.
#include "engine/localization/Utf8.h"

#include <cstdint>

namespace engine {

// Converts between UTF-8 bytes and code points, with the lead byte giving the sequence length and
// each following byte adding six bits. `i` must lie inside the text, as the lead byte is read
// before the length check.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& out) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(text[i + k]); };
    const uint8_t lead = b(0);
    const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    // The mask strips the length bits: for "é" (C3 A9), 0xC3 & 0x1F is 3, and (3 << 6) | 0x29
    // gives 0xE9.
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(k) & 0x3F);
    }
    out = c;
    return n;
}

char32_t NextCodePoint(std::string_view text, size_t& i) {
    char32_t c = 0;
    const size_t n = DecodeUtf8(text, i, c);
    // Moving one byte even on malformed input keeps a caller's loop advancing.
    i += n == 0 ? 1 : n;
    return n == 0 ? U'\uFFFD' : c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace engine
