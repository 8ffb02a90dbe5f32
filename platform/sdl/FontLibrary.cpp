// fontconfig lookups per script, glyph coverage checks and HarfBuzz shaping settings.
#include "platform/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <array>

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

// Decodes one UTF-8 code point; malformed bytes read as U+FFFD and advance by one.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 4;
    if (extra == 0) {
        ++i;
        return b;
    }
    if (extra == 4 || i + extra >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    char32_t cp = b & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsArabic(char32_t c) { return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFEFF); }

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
        const char32_t c = NextCodePoint(utf8, i);
        if (c < 0x80 || c == 0x200F || c == 0x200E) continue;  // every face has ASCII; marks are invisible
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

void FontLibrary::PrepareShaping(TTF_Font* font, std::string_view utf8) {
    bool arabic = false;
    for (size_t i = 0; i < utf8.size() && !arabic;) arabic = IsArabic(NextCodePoint(utf8, i));
    TTF_SetFontScriptName(font, arabic ? "Arab" : "Latn");
    TTF_SetFontDirection(font, arabic ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

}  // namespace sdl
