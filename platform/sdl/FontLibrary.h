// The fonts the game's texts are drawn with, found through fontconfig, one face per script
// family: Latin/Cyrillic/Greek, Arabic, and the four CJK faces of a Noto CJK collection.
//
// A text uses the face of the current language; when that face lacks one of its letters (a
// language name in its own script on an English screen) the first face that has them all is
// used. Texts are shaped by HarfBuzz through SDL_ttf: one with Arabic letters is laid out
// right to left, its numbers and Latin words still reading left to right.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

enum class FontRole { Standard, Arabic, ChineseSimplified, ChineseTraditional, Japanese, Korean };

struct FontFace {
    FontRole role = FontRole::Standard;
    std::string file;
    int index = 0;  // face within a .ttc collection
    bool found = false;
};

class FontLibrary {
public:
    // Looks every face up. False, with a message naming the packages to install, when not even
    // the standard face exists; a missing CJK or Arabic face only logs a warning.
    bool Find(std::string& error);

    static FontRole RoleOf(std::string_view languageCode);
    // The face for this text in this language (see the header comment).
    FontRole Choose(std::string_view utf8, std::string_view languageCode);

    // A font of the role at a pixel size, opened once and kept; null only if no face exists.
    // Faces are looked up in their bold weight: the game's texts are all chunky.
    TTF_Font* Get(FontRole role, int pixelSize);
    // Sets script and direction for a string about to be drawn with `font`. A right-to-left
    // string has its left-to-right runs turned around in place (brackets in them swapped), so
    // that HarfBuzz, which lays a whole string out in one direction, shows them the right way.
    static void PrepareShaping(TTF_Font* font, std::string& utf8);

    const FontFace& face(FontRole role) const { return faces_[static_cast<size_t>(role)]; }

private:
    bool Covers(FontRole role, std::string_view utf8);

    std::vector<FontFace> faces_;
    std::map<std::pair<FontRole, int>, FontPtr> open_;
};

}  // namespace sdl
