// Upper-casing of UTF-8 texts: decode, map the code point, encode again.
#include "game/ui/TextCase.h"

#include <cstdint>

#include "engine/localization/Utf8.h"

namespace game {
namespace {

char32_t UpperOf(char32_t c, bool turkish) {
    if (c == U'i' && turkish) return 0x130;                       // i → İ
    if (c == 0x131) return U'I';                                  // dotless ı → I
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

}  // namespace

std::string UpperCase(std::string_view text, std::string_view language) {
    const bool turkish = language == "tr";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const size_t n = engine::DecodeUtf8(text, i, c);
        if (n == 0) {
            out += text[i++];
            continue;
        }
        engine::AppendUtf8(out, UpperOf(c, turkish));
        i += n;
    }
    return out;
}

}  // namespace game
