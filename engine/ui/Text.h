// A UI text: the string shown, font size, colour and alignment. Callers upper-case it.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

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
    std::string font;     // empty = the front end's default font
    bool bold = false;
};

}  // namespace engine
