// Unicode ranges of the scripts the game's languages use.
#include "platform/sdl/Scripts.h"

#include "engine/ui/TextDirection.h"

namespace sdl {

namespace {

// Sorts code points by fixed ranges to answer questions about direction, script and wrapping.
// LeftToRight gives each letter a Flow through FlowOf, then settles the undecided ones in passes
// whose order matters, since each pass reads what the earlier ones wrote. ScriptOf is the shared
// base of MayBreakBefore and HarfBuzzScript. Nothing is kept between calls.
enum class Flow : uint8_t { Rtl, Ltr, Number, Separator, NumberSign, Mark, Neutral };

// The first matching test wins, so the signs and separators must come before the ASCII line, which
// would call them Neutral. Whatever no test claims, such as Cyrillic or Han, ends as Ltr.
Flow FlowOf(char32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Flow::Number;
    if (c == '.' || c == ',' || c == ':' || c == '/' || c == '+' || c == '-' || c == 0x066B || c == 0x066C) return Flow::Separator;
    if (c == '%' || c == '$' || c == '#' || c == 0x066A || c == 0x00A3 || c == 0x20AC) return Flow::NumberSign;
    if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670) return Flow::Mark;
    if (engine::IsArabicLetter(c)) return Flow::Rtl;
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? Flow::Ltr : Flow::Neutral;
    if (c == 0xA0 || c == 0xB7 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F)) return Flow::Neutral;
    return Flow::Ltr;
}

// The percent sign is in the list so that "50 %" is not split, even at its blank.
bool IsClosingPunctuation(char32_t c) {
    switch (c) {
        case ',': case '.': case '!': case '?': case ':': case ';': case ')': case ']': case '%':
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
        case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x30FC: case 0x2026:
            return true;
        default:
            return false;
    }
}

bool IsOpeningPunctuation(char32_t c) { return c == '(' || c == '[' || c == 0xFF08 || c == 0x300C || c == 0x300E || c == 0x3010; }

}  // namespace

Script ScriptOf(char32_t c) {
    if (engine::IsArabicLetter(c)) return Script::Arabic;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF)) return Script::Hangul;
    if (c >= 0x3040 && c <= 0x30FF) return Script::Kana;
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF)) {
        return Script::Han;
    }
    return Script::Other;
}

// In ASCII this is everything but digits and letters. CJK punctuation is no joiner: ScriptOf gives
// it to Han.
bool IsJoiner(char32_t c) {
    if (c == ' ' || c == 0xA0) return true;
    if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    return c >= 0x2000 && c <= 0x206F;
}

std::vector<bool> LeftToRight(const std::u32string& text) {
    const size_t n = text.size();
    std::vector<Flow> f(n);
    for (size_t i = 0; i < n; ++i) {
        f[i] = FlowOf(text[i]);
        // The entry before is already settled, so several marks in a row all take the flow of the
        // same letter.
        if (f[i] == Flow::Mark) f[i] = i > 0 ? f[i - 1] : Flow::Rtl;  // a mark goes with its letter
    }
    // One separator between digits belongs to the number (1,000 and 4.56); signs next to it too.
    for (size_t i = 1; i + 1 < n; ++i) {
        if (f[i] == Flow::Separator && f[i - 1] == Flow::Number && f[i + 1] == Flow::Number) f[i] = Flow::Number;
    }
    for (size_t i = 0; i < n; ++i) {
        if (f[i] != Flow::NumberSign) continue;
        size_t j = i;
        while (j < n && f[j] == Flow::NumberSign) ++j;
        // A whole run of signs joins a number touching either end, as in "$5" or "5%"; otherwise
        // it turns Neutral. No NumberSign is left for the later passes.
        const bool byNumber = (i > 0 && f[i - 1] == Flow::Number) || (j < n && f[j] == Flow::Number);
        for (size_t k = i; k < j; ++k) f[k] = byNumber ? Flow::Number : Flow::Neutral;
        i = j - 1;
    }
    // A number after a Latin word belongs to it ("Voltmere 4.56K/s"), as in the Unicode rules.
    Flow strong = Flow::Rtl;
    for (size_t i = 0; i < n; ++i) {
        if (f[i] == Flow::Ltr || f[i] == Flow::Rtl) strong = f[i];
        if (f[i] == Flow::Number && strong == Flow::Ltr) f[i] = Flow::Ltr;
    }
    // Neutrals read left to right only between two Latin letters; numbers count as right to left
    // here, so "12 34" stays two numbers in right-to-left order.
    std::vector<bool> ltr(n);
    // A number still reads left to right inside itself, even where it counts as right to left for
    // the neutrals around it.
    for (size_t i = 0; i < n; ++i) ltr[i] = f[i] == Flow::Ltr || f[i] == Flow::Number;
    for (size_t i = 0; i < n; ++i) {
        if (f[i] != Flow::Neutral && f[i] != Flow::Separator) continue;
        size_t j = i;
        while (j < n && (f[j] == Flow::Neutral || f[j] == Flow::Separator)) ++j;
        // A run that touches the start or end of the text has no letter on one side, so it follows
        // the paragraph. In "Voltmere 4.56K/s" the number has become Ltr, so the blank and the
        // slash join one stretch.
        const bool between = i > 0 && f[i - 1] == Flow::Ltr && j < n && f[j] == Flow::Ltr;
        for (size_t k = i; k < j; ++k) ltr[k] = between;
        i = j - 1;
    }
    return ltr;
}

bool MayBreakBefore(const std::u32string& text, size_t j) {
    if (j == 0 || j >= text.size()) return false;
    const char32_t before = text[j - 1], at = text[j];
    // These refusals come before the blank rule. In "a  b" with two blanks the only break is
    // before the b, so blanks stay at the end of the line they follow.
    if (IsClosingPunctuation(at) || IsOpeningPunctuation(before) || at == ' ') return false;
    if (before == ' ') return true;
    const auto cjk = [](char32_t c) { return ScriptOf(c) == Script::Han || ScriptOf(c) == Script::Kana; };
    return cjk(before) || cjk(at);
}

// Digits, blanks and ASCII punctuation are passed over, so "12" followed by a Cyrillic word gives
// "Cyrl"; a text with no letter of a listed script falls back to "Latn".
const char* HarfBuzzScript(std::u32string_view text) {
    for (const char32_t c : text) {
        switch (ScriptOf(c)) {
            case Script::Arabic: return "Arab";
            case Script::Hangul: return "Hang";
            case Script::Kana: return "Kana";
            case Script::Han: return "Hani";
            case Script::Other: break;
        }
        if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
        if (c >= 0x0370 && c <= 0x03FF) return "Grek";
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F)) return "Latn";
    }
    return "Latn";
}

}  // namespace sdl
