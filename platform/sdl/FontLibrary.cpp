// fontconfig lookups per script, the face of each letter, and glyph coverage checks.
#include "platform/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <string>
#include <vector>

#include "engine/localization/Utf8.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "platform/sdl/Scripts.h"

namespace sdl {

namespace {

// Asks fontconfig for one bold face per script and decides, letter by letter, which face draws a
// text. Find fills faces_ from kQueries and then rejects faces that lack their sample letters; it
// has to run before FaceFor, Has or Get, because face() indexes faces_ by role. ChoiceFor turns a
// font name and a language into a FontChoice, which FaceFor weighs against the letter's script and
// the glyph checks in Has. Those checks open fonts through Get, so they fill the same open_ cache
// that serves its other callers.
struct RoleQuery {
    FontRole role;
    const char* lang;                     // fontconfig language tag
    std::array<const char*, 3> families;  // preferred families, best first
    const char* sample;                   // letters the face must have
};

// In FontRole order.
const RoleQuery kQueries[] = {
    {FontRole::Standard, "en", {"DejaVu Sans", "Noto Sans", "Liberation Sans"}, "Aa"},
    {FontRole::Cyrillic, "ru", {"Noto Sans", "DejaVu Sans", "Liberation Sans"}, "\xD0\x96\xD0\xB6\xD0\x87"},  // Жж Ї
    {FontRole::Arabic, "ar", {"Noto Sans Arabic", "DejaVu Sans", "Noto Naskh Arabic"}, "\xD8\xA8\xD8\xB9"},  // ب ع
    {FontRole::ChineseSimplified, "zh-cn", {"Noto Sans CJK SC", "Noto Sans SC", "Droid Sans Fallback"}, "\xE4\xB8\xAD\xE5\x9B\xBD"},
    {FontRole::ChineseTraditional, "zh-tw", {"Noto Sans CJK TC", "Noto Sans TC", "Droid Sans Fallback"}, "\xE4\xB8\xAD\xE5\x9C\x8B"},
    {FontRole::Japanese, "ja", {"Noto Sans CJK JP", "Noto Sans JP", "Droid Sans Fallback"}, "\xE3\x81\x82\xE3\x82\xA2"},
    {FontRole::Korean, "ko", {"Noto Sans CJK KR", "Noto Sans KR", "Droid Sans Fallback"}, "\xED\x95\x9C\xEA\xB5\xAD"},
};

// Returns a face with found false, and no file, when the best match does not support the language.
FontFace Lookup(const RoleQuery& q) {
    FontFace face{q.role, {}, 0, false};
    FcPattern* pattern = FcPatternCreate();
    for (const char* family : q.families) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(q.lang));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    // Both substitutions must come before FcFontMatch: they apply the user's configuration and
    // fill in the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        FcLangSet* langs = nullptr;
        // FcFontMatch returns the nearest font even when it suits the language badly, so the
        // language is checked here. Only FcLangDifferentLang is refused; a font for the same
        // language in another territory passes.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(q.lang)) != FcLangDifferentLang) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The path belongs to the match pattern, so it is copied into the string before
            // FcPatternDestroy frees it.
            face.file = reinterpret_cast<const char*>(file);
            face.index = index;
            face.found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

// The face of a letter's own script, or Standard for letters of no such script.
FontRole ScriptFace(char32_t c, const FontChoice& choice) {
    switch (ScriptOf(c)) {
        case Script::Arabic: return FontRole::Arabic;
        case Script::Hangul: return FontRole::Korean;
        // Kana follow the Chinese face when the text uses one, so they match the letters around
        // them; a Korean choice still sends kana to the Japanese face.
        case Script::Kana: return choice.han == FontRole::ChineseSimplified || choice.han == FontRole::ChineseTraditional ? choice.han : FontRole::Japanese;
        case Script::Han: return choice.han;
        default: return FontRole::Standard;
    }
}

}  // namespace

bool FontLibrary::Find(std::string& error) {
    if (!FcInit()) {
        error = "fontconfig could not be initialised";
        return false;
    }
    faces_.clear();
    // The push order has to equal the FontRole order, as face() uses the role as an index.
    for (const RoleQuery& q : kQueries) faces_.push_back(Lookup(q));
    for (const RoleQuery& q : kQueries) {
        const FontFace& f = face(q.role);
        // The sample check runs only once all faces are in the vector. Since f refers to the same
        // element, the test below already sees found turned false.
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

// With the Chinese font and code "ja", han starts as Japanese but ends as ChineseSimplified,
// because that font overrides it. An unknown font name leaves own at Standard.
FontChoice FontLibrary::ChoiceFor(std::string_view font, std::string_view code) {
    FontChoice choice;
    choice.han = code == "zh-TW" ? FontRole::ChineseTraditional
                 : code == "ja"  ? FontRole::Japanese
                 : code == "ko"  ? FontRole::Korean
                                 : FontRole::ChineseSimplified;
    if (font == engine::fonts::kChinese) {
        choice.own = code == "zh-TW" ? FontRole::ChineseTraditional : FontRole::ChineseSimplified;
        choice.han = choice.own;
    } else if (font == engine::fonts::kKorean) {
        choice.own = FontRole::Korean;
    } else if (font == engine::fonts::kCyrillic) {
        choice.own = FontRole::Cyrillic;
    }
    return choice;
}

FontRole FontLibrary::FaceFor(char32_t c, FontRole previous, const FontChoice& choice) {
    if (IsJoiner(c) && Has(previous, c)) return previous;
    const FontRole script = ScriptFace(c, choice);
    // Standard here means "no special script", so such letters go on to the text's own face: a
    // digit in a Korean text is drawn by the Korean face if it has one.
    if (script != FontRole::Standard && Has(script, c)) return script;
    if (Has(choice.own, c)) return choice.own;
    for (const RoleQuery& q : kQueries) {
        if (Has(q.role, c)) return q.role;
    }
    // No face has the letter; the own face is returned anyway, so callers always get a role.
    return choice.own;
}

bool FontLibrary::Has(FontRole role, char32_t c) {
    if (!face(role).found) return false;
    // Whether a glyph exists does not depend on the size, so one fixed size serves all checks.
    TTF_Font* font = Get(role, 16);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c));
}

bool FontLibrary::Covers(FontRole role, std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        // NextCodePoint moves i forward, which is what ends this loop.
        if (!Has(role, engine::NextCodePoint(utf8, i))) return false;
    }
    return true;
}

// The returned pointer stays owned by open_; callers must not close it.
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
    // A failed open is stored as null too, so it is neither retried nor logged again for that role
    // and size.
    open_.emplace(key, std::move(font));
    return raw;
}

}  // namespace sdl
