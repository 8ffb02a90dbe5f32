// Upper-casing of UTF-8 texts: decode, map the code point, encode again.
#include "game/ui/TextCase.h"

#include <cstdint>

namespace game {
namespace {

char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;    // Latin-1 à … þ
    if (c == 0xFF) return 0x178;                                  // ÿ
    if (c >= 0x100 && c <= 0x137 && (c & 1)) return c - 1;        // Latin Extended-A pairs
    if (c >= 0x139 && c <= 0x148 && !(c & 1)) return c - 1;
    if (c >= 0x14A && c <= 0x177 && (c & 1)) return c - 1;
    if (c >= 0x179 && c <= 0x17E && !(c & 1)) return c - 1;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // Cyrillic а … я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;                // ѐ … џ
    if (c >= 0x491 && c <= 0x4BF && (c & 1)) return c - 1;        // ґ and other pairs
    if (c >= 0x1EA1 && c <= 0x1EF9 && (c & 1)) return c - 1;      // Vietnamese letters
    return c;
}

// Length of the UTF-8 sequence starting at text[i] and its code point; 0 when invalid.
size_t Decode(std::string_view text, size_t i, char32_t& out) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(text[i + k]); };
    const uint8_t lead = b(0);
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(k) & 0x3F);
    }
    out = c;
    return n;
}

void Encode(char32_t c, std::string& out) {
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

}  // namespace

std::string UpperCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const size_t n = Decode(text, i, c);
        if (n == 0) {
            out += text[i++];
            continue;
        }
        Encode(UpperOf(c), out);
        i += n;
    }
    return out;
}

}  // namespace game
