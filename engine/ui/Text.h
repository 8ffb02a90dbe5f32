// A UI text: the string shown, font size, colour and alignment. Callers upper-case it.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// The fonts a text can ask for; the front end gives each its faces.
namespace fonts {
inline constexpr const char* kStandard = "Standard";  // Latin, Greek; other scripts fall back letter by letter
inline constexpr const char* kCyrillic = "Cyrillic";
inline constexpr const char* kKorean = "Korean";
inline constexpr const char* kChinese = "Chinese";  // simplified or traditional letters by the language
}  // namespace fonts

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    // Drawn instead of `text` while not empty: a number on its way to `text` (a count-up).
    // `text` is always the value it ends on, so readers by id see the settled value.
    std::string shownText;
    const std::string& drawnText() const { return shownText.empty() ? text : shownText; }
    float fontSize = 40;  // canvas units
    TextAlign alignment = TextAlign::MiddleCenter;
    std::string font;      // one of engine::fonts; empty = the front end's default font
    std::string material;  // the letters' look: a name with "Plain" in it draws no drop shadow
    bool bold = false;
};

}  // namespace engine
