// The fonts the game's texts are drawn with, found through fontconfig, one face per script
// family: Latin, Cyrillic, Arabic, and the four regional faces of a Noto CJK collection.
//
// A text asks for a font by name (engine::fonts); the name and the language give its own face
// and the face its Chinese letters take (FontChoice). TextLayout then draws each letter with the
// face that has it (FaceFor).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

enum class FontRole { Standard, Cyrillic, Arabic, ChineseSimplified, ChineseTraditional, Japanese, Korean };

struct FontFace {
    FontRole role = FontRole::Standard;
    std::string file;
    int index = 0;  // face within a .ttc collection
    bool found = false;
};

// The text's own face, and the face of the Chinese letters in its language (the Japanese
// and Korean faces draw the same letters in their own region's shapes).
struct FontChoice {
    FontRole own = FontRole::Standard;
    FontRole han = FontRole::ChineseSimplified;
    bool operator==(const FontChoice&) const = default;
};

class FontLibrary {
public:
    // Looks every face up. False, with a message naming the packages to install, when not even
    // the standard face exists; a missing CJK, Cyrillic or Arabic face only logs a warning.
    bool Find(std::string& error);

    // For a text asking for `font` (engine::fonts; empty = standard) in the language `languageCode`.
    static FontChoice ChoiceFor(std::string_view font, std::string_view languageCode);
    // The face that draws `c`: the face of its script for Arabic, Hangul, kana and Chinese
    // letters, else the text's own face; failing those, the first face that has it. A blank or a
    // mark of punctuation stays with the face before it (`previous`) when that face has it.
    FontRole FaceFor(char32_t c, FontRole previous, const FontChoice& choice);
    bool Has(FontRole role, char32_t c);

    // A font of the role at a pixel size, opened once and kept; null only if no face exists.
    // Faces are looked up in their bold weight: the game's texts are all chunky.
    TTF_Font* Get(FontRole role, int pixelSize);

    const FontFace& face(FontRole role) const { return faces_[static_cast<size_t>(role)]; }

private:
    bool Covers(FontRole role, std::string_view utf8);

    std::vector<FontFace> faces_;
    std::map<std::pair<FontRole, int>, FontPtr> open_;
};

}  // namespace sdl
