// Which way a text reads and, from that, the side of its box its lines keep to. Every front end
// draws texts with this alignment, so a right-to-left text sits alike in the window and the page.
#pragma once

#include <string_view>

#include "engine/ui/Text.h"

namespace engine {

// Arabic is the one right-to-left script of the game's languages.
bool IsArabicLetter(char32_t c);
// A text with an Arabic letter reads right to left; its numbers and Latin words still read left
// to right within it.
bool ReadsRightToLeft(std::string_view utf8);

// A text's left and right alignment name the side its lines start from: a text that reads right
// to left starts from the right, so for it the two swap. Centred texts and the rows stay.
TextAlign DrawnAlignment(const Text& text);

}  // namespace engine
