// fontconfig lookups per script, glyph coverage checks and HarfBuzz shaping settings.
#include "platform/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <string>
#include <vector>

#include "engine/localization/Utf8.h"
#include "engine/log/Log.h"

namespace sdl {

namespace {

struct RoleQuery {
    FontRole role;
    const char* lang;                   // fontconfig language tag
    std::array<const char*, 3> families;  // preferred families, best first
    const char* sample;                 // letters the face must have
};

const RoleQuery kQueries[] = {
    {FontRole::Standard, "en", {"DejaVu Sans", "Noto Sans", "Liberation Sans"}, "AaЖж"},
    {FontRole::Arabic, "ar", {"Noto Sans Arabic", "DejaVu Sans", "Noto Naskh Arabic"}, "\xD8\xA8\xD8\xB9"},  // ب ع
    {FontRole::ChineseSimplified, "zh-cn", {"Noto Sans CJK SC", "Noto Sans SC", "Droid Sans Fallback"}, "\xE4\xB8\xAD\xE5\x9B\xBD"},
    {FontRole::ChineseTraditional, "zh-tw", {"Noto Sans CJK TC", "Noto Sans TC", "Droid Sans Fallback"}, "\xE4\xB8\xAD\xE5\x9C\x8B"},
    {FontRole::Japanese, "ja", {"Noto Sans CJK JP", "Noto Sans JP", "Droid Sans Fallback"}, "\xE3\x81\x82\xE3\x82\xA2"},
    {FontRole::Korean, "ko", {"Noto Sans CJK KR", "Noto Sans KR", "Droid Sans Fallback"}, "\xED\x95\x9C\xEA\xB5\xAD"},
};

bool IsArabic(char32_t c) { return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFEFF); }


// Directions of letters, a small part of the Unicode bidirectional rules: enough for a game's
// texts (Arabic words, numbers with their signs and separators, Latin names, brackets).
enum class Flow : uint8_t { Rtl, Ltr, Number, Separator, NumberSign, Mark, Neutral };

Flow FlowOf(char32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Flow::Number;
    if (c == '.' || c == ',' || c == ':' || c == '/' || c == '+' || c == '-' || c == 0x066B || c == 0x066C) return Flow::Separator;
    if (c == '%' || c == '$' || c == '#' || c == 0x066A || c == 0x00A3 || c == 0x20AC) return Flow::NumberSign;
    if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670) return Flow::Mark;
    if (IsArabic(c)) return Flow::Rtl;
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? Flow::Ltr : Flow::Neutral;
    if (c == 0xA0 || c == 0xB7 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F)) return Flow::Neutral;
    return Flow::Ltr;
}

// Which letters of a right-to-left paragraph are read left to right.
std::vector<bool> LeftToRight(const std::u32string& text) {
    const size_t n = text.size();
    std::vector<Flow> f(n);
    for (size_t i = 0; i < n; ++i) {
        f[i] = FlowOf(text[i]);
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
        const bool byNumber = (i > 0 && f[i - 1] == Flow::Number) || (j < n && f[j] == Flow::Number);
        for (size_t k = i; k < j; ++k) f[k] = byNumber ? Flow::Number : Flow::Neutral;
        i = j - 1;
    }
    // Neutrals read left to right only between two Latin letters; numbers count as right to left
    // here, so "12 34" stays two numbers in right-to-left order.
    std::vector<bool> ltr(n);
    for (size_t i = 0; i < n; ++i) ltr[i] = f[i] == Flow::Ltr || f[i] == Flow::Number;
    for (size_t i = 0; i < n; ++i) {
        if (f[i] != Flow::Neutral && f[i] != Flow::Separator) continue;
        size_t j = i;
        while (j < n && (f[j] == Flow::Neutral || f[j] == Flow::Separator)) ++j;
        const bool between = i > 0 && f[i - 1] == Flow::Ltr && j < n && f[j] == Flow::Ltr;
        for (size_t k = i; k < j; ++k) ltr[k] = between;
        i = j - 1;
    }
    return ltr;
}

char32_t Mirrored(char32_t c) {
    switch (c) {
        case '(': return ')';
        case ')': return '(';
        case '[': return ']';
        case ']': return '[';
        case '{': return '}';
        case '}': return '{';
        case '<': return '>';
        case '>': return '<';
        default: return c;
    }
}

// Turns each left-to-right run around, letter by letter (a mark stays after its letter).
void TurnLeftToRightRuns(std::string& utf8) {
    std::u32string text;
    for (size_t i = 0; i < utf8.size();) text += engine::NextCodePoint(utf8, i);
    const std::vector<bool> ltr = LeftToRight(text);
    std::u32string turned;
    turned.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t j = i;
        while (j < text.size() && ltr[j] == ltr[i]) ++j;
        if (!ltr[i]) {
            turned.append(text, i, j - i);
        } else {
            for (size_t end = j; end > i;) {
                size_t start = end - 1;
                while (start > i && FlowOf(text[start]) == Flow::Mark) --start;
                for (size_t k = start; k < end; ++k) turned += Mirrored(text[k]);
                end = start;
            }
        }
        i = j;
    }
    utf8.clear();
    for (const char32_t c : turned) engine::AppendUtf8(utf8, c);
}

// The HarfBuzz script of a text: that of its first letter with a script of its own.
const char* ScriptOf(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = engine::NextCodePoint(utf8, i);
        if (IsArabic(c)) return "Arab";
        if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
        if (c >= 0x0370 && c <= 0x03FF) return "Grek";
        if (c >= 0x3040 && c <= 0x30FF) return "Kana";
        if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF)) return "Hang";
        if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)) return "Hani";
    }
    return "Latn";
}

FontFace Lookup(const RoleQuery& q) {
    FontFace face{q.role, {}, 0, false};
    FcPattern* pattern = FcPatternCreate();
    for (const char* family : q.families) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(q.lang));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        FcLangSet* langs = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(q.lang)) != FcLangDifferentLang) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face.file = reinterpret_cast<const char*>(file);
            face.index = index;
            face.found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

}  // namespace

bool FontLibrary::Find(std::string& error) {
    if (!FcInit()) {
        error = "fontconfig could not be initialised";
        return false;
    }
    faces_.clear();
    for (const RoleQuery& q : kQueries) faces_.push_back(Lookup(q));
    for (const RoleQuery& q : kQueries) {
        const FontFace& f = face(q.role);
        if (f.found && !Covers(q.role, q.sample)) faces_[static_cast<size_t>(q.role)].found = false;
        if (f.found) {
            engine::Log::Info("fonts: {} -> {} (face {})", q.lang, f.file, f.index);
        } else if (q.role != FontRole::Standard) {
            engine::Log::Warn("fonts: no font for \"{}\" is installed (fonts-noto-cjk, fonts-noto-core); its texts fall back", q.lang);
        }
    }
    if (!face(FontRole::Standard).found) {
        error = "no usable font found: install fonts-dejavu-core (and fonts-noto-cjk for Chinese, Japanese and Korean)";
        return false;
    }
    return true;
}

FontRole FontLibrary::RoleOf(std::string_view code) {
    if (code == "ar") return FontRole::Arabic;
    if (code == "zh-CN" || code == "zh") return FontRole::ChineseSimplified;
    if (code == "zh-TW") return FontRole::ChineseTraditional;
    if (code == "ja") return FontRole::Japanese;
    if (code == "ko") return FontRole::Korean;
    return FontRole::Standard;
}

FontRole FontLibrary::Choose(std::string_view utf8, std::string_view languageCode) {
    const FontRole preferred = RoleOf(languageCode);
    if (face(preferred).found && Covers(preferred, utf8)) return preferred;
    for (const RoleQuery& q : kQueries) {
        if (face(q.role).found && Covers(q.role, utf8)) return q.role;
    }
    return face(preferred).found ? preferred : FontRole::Standard;
}

bool FontLibrary::Covers(FontRole role, std::string_view utf8) {
    TTF_Font* font = Get(role, 16);
    if (!font) return false;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = engine::NextCodePoint(utf8, i);
        // Not every face has Latin letters (Noto Sans Arabic lacks them); control characters and
        // direction marks are never drawn.
        if (c < 0x20 || c == 0x200F || c == 0x200E) continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return false;
    }
    return true;
}

TTF_Font* FontLibrary::Get(FontRole role, int pixelSize) {
    const auto key = std::make_pair(role, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second.get();
    const FontFace& f = face(role);
    FontPtr font;
    if (!f.file.empty()) font.reset(TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index));
    if (font) {
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    } else if (!f.file.empty()) {
        engine::Log::Error("fonts: cannot open {} ({})", f.file, TTF_GetError());
    }
    TTF_Font* raw = font.get();
    open_.emplace(key, std::move(font));
    return raw;
}

void FontLibrary::PrepareShaping(TTF_Font* font, std::string& utf8) {
    bool arabic = false;
    for (size_t i = 0; i < utf8.size() && !arabic;) arabic = IsArabic(engine::NextCodePoint(utf8, i));
    TTF_SetFontScriptName(font, arabic ? "Arab" : ScriptOf(utf8));
    TTF_SetFontDirection(font, arabic ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    if (arabic) TurnLeftToRightRuns(utf8);
}

}  // namespace sdl
