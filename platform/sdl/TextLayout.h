// Lays a text out in lines of pieces, each piece one face and one direction, and draws it.
//
// Every letter is drawn with the first face that has it: the text's own face, except for
// Arabic, Korean and the Chinese and Japanese letters, which take the face of their script (for
// Chinese letters, the one of the language's region), so a line mixing scripts shows no boxes.
// A paragraph with Arabic letters reads right to left; its numbers and Latin words still read
// left to right. Lines wrap at blanks and between Chinese and Japanese letters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

enum class LineAlign { Left, Center, Right };

struct TextPiece {
    std::string utf8;
    FontRole role = FontRole::Standard;
    bool rightToLeft = false;
    int x = 0, width = 0;  // within its line, left to right
};

struct TextLine {
    std::vector<TextPiece> pieces;  // in the order they are seen, left to right
    int width = 0, ascent = 0, height = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0, height = 0;
};

// wrapWidth 0 keeps the text on its own lines; otherwise lines wrap at that many pixels (a
// word longer than that gets a line of its own and sticks out).
TextBlock LayOutText(FontLibrary& fonts, std::string_view utf8, const FontChoice& choice, int pixelSize, int wrapWidth);

// White letters on a transparent surface of the block's size; null for an empty block.
SurfacePtr RenderTextBlock(FontLibrary& fonts, const TextBlock& block, int pixelSize, LineAlign align);
// The smallest rectangle holding the letters of such a surface: the pixels at least half inked,
// so the soft edges of the letters do not count. Empty when nothing is.
SDL_Rect InkBounds(const SDL_Surface& letters);

}  // namespace sdl
