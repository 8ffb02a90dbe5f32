// Text layout: faces per letter, right-to-left paragraphs, wrapping, and drawing the pieces.
#include "platform/sdl/TextLayout.h"

#include <algorithm>

#include "engine/localization/Utf8.h"
#include "engine/ui/TextDirection.h"
#include "platform/sdl/Scripts.h"

namespace sdl {

namespace {

// Turns UTF-8 text into measured lines of pieces, then draws those lines into one surface of white
// letters. LayOutText decodes the text and splits it at newlines; each part becomes a Paragraph,
// which WrapParagraph cuts into lines. RenderTextBlock later fetches the fonts again and places
// each piece by the offsets and ascents measured before, so both steps need the same fonts and
// pixel size. InkBounds works on the finished surface.
std::u32string Decode(std::string_view utf8) {
    std::u32string text;
    for (size_t i = 0; i < utf8.size();) text += engine::NextCodePoint(utf8, i);
    return text;
}

// Direction and script stay set on the shared font until the next call, so this must run right
// before each piece is measured or rendered.
void SetShaping(TTF_Font* font, std::u32string_view text, bool rightToLeft) {
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, HarfBuzzScript(text));
}

// One paragraph's letters with their faces and directions.
class Paragraph {
public:
    Paragraph(FontLibrary& fonts, std::u32string text, const FontChoice& choice, int px)
        : fonts_(fonts), text_(std::move(text)), choice_(choice), px_(px) {
        // One Arabic letter makes the whole paragraph right to left, including wrapped lines that
        // hold only Latin words. The member text_ is read because the parameter has been moved
        // from.
        rightToLeft_ = std::any_of(text_.begin(), text_.end(), engine::IsArabicLetter);
        ltr_ = rightToLeft_ ? LeftToRight(text_) : std::vector<bool>(text_.size(), true);
        FontRole previous = choice.own;
        // Each letter's face is passed to the choice for the next one; the first starts from the
        // text's own face.
        for (const char32_t c : text_) roles_.push_back(previous = fonts.FaceFor(c, previous, choice));
    }

    size_t size() const { return text_.size(); }
    bool blank(size_t i) const { return text_[i] == ' '; }

    // The line of letters [a, b), blanks at both ends left out.
    TextLine Line(size_t a, size_t b) const {
        while (a < b && blank(a)) ++a;
        while (b > a && blank(b - 1)) --b;
        // A range of nothing but blanks gives a line without pieces, which still gets a height
        // from Measure.
        TextLine line;
        for (size_t i = a; i < b;) {
            size_t j = i;
            while (j < b && roles_[j] == roles_[i] && ltr_[j] == ltr_[i]) ++j;
            line.pieces.push_back(Piece(i, j));
            i = j;
        }
        // Reordering must come before Measure, which hands out x positions from left to right in
        // the order of the pieces.
        if (rightToLeft_) ToVisualOrder(line.pieces);
        Measure(line);
        return line;
    }

    // Width of [a, b) on one line, pieces measured as they are.
    int Width(size_t a, size_t b) const { return Line(a, b).width; }

    const std::u32string& text() const { return text_; }

private:
    // Line passes a non-empty run of one face and one direction, so the first letter speaks for
    // all. Without a font the width is left alone and no shaping is done.
    TextPiece Piece(size_t i, size_t j) const {
        TextPiece piece;
        for (size_t k = i; k < j; ++k) engine::AppendUtf8(piece.utf8, text_[k]);
        piece.role = roles_[i];
        piece.rightToLeft = !ltr_[i];
        if (TTF_Font* font = fonts_.Get(piece.role, px_)) {
            SetShaping(font, std::u32string_view(text_).substr(i, j - i), piece.rightToLeft);
            int h = 0;
            TTF_SizeUTF8(font, piece.utf8.c_str(), &piece.width, &h);
        }
        return piece;
    }

    // Right to left the pieces are seen last first, except that each stretch of left-to-right
    // pieces keeps its own order.
    static void ToVisualOrder(std::vector<TextPiece>& pieces) {
        // For pieces A B C D where only B and C read left to right, the full reversal gives D C B
        // A, and turning the middle stretch back gives D B C A.
        std::reverse(pieces.begin(), pieces.end());
        for (auto it = pieces.begin(); it != pieces.end();) {
            if (it->rightToLeft) {
                ++it;
                continue;
            }
            auto end = std::find_if(it, pieces.end(), [](const TextPiece& p) { return p.rightToLeft; });
            std::reverse(it, end);
            it = end;
        }
    }

    // The line's height is its own face's; a piece in another face makes it taller only by the
    // ink of its letters, not by that face's line metrics (the Arabic face's are very tall).
    void Measure(TextLine& line) const {
        TTF_Font* own = fonts_.Get(choice_.own, px_);
        line.ascent = own ? TTF_FontAscent(own) : px_;
        // SDL_ttf reports the descent as a negative number, so the sign is turned to add it to the
        // ascent.
        int descent = own ? -TTF_FontDescent(own) : 0;
        for (TextPiece& piece : line.pieces) {
            piece.x = line.width;
            line.width += piece.width;
            TTF_Font* font = fonts_.Get(piece.role, px_);
            if (!font || piece.role == choice_.own) continue;
            for (size_t i = 0; i < piece.utf8.size();) {
                int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                if (TTF_GlyphMetrics32(font, static_cast<Uint32>(engine::NextCodePoint(piece.utf8, i)), &minx, &maxx, &miny, &maxy, &advance) == 0) {
                    // With an own ascent of 20, descent of 5 and line skip of 26, a foreign letter
                    // reaching 24 up and 8 down makes the ascent 24 and the height 32.
                    line.ascent = std::max(line.ascent, maxy);
                    descent = std::max(descent, -miny);
                }
            }
        }
        line.height = std::max(own ? TTF_FontLineSkip(own) : px_, line.ascent + descent);
    }

    FontLibrary& fonts_;
    std::u32string text_;
    FontChoice choice_;
    int px_;
    bool rightToLeft_ = false;
    // Both ltr_ and roles_ run parallel to text_, one entry per letter.
    std::vector<bool> ltr_;
    std::vector<FontRole> roles_;
};

// Greedy wrapping at the break places: each line takes as many words as fit.
void WrapParagraph(const Paragraph& p, int wrapWidth, TextBlock& block) {
    const size_t n = p.size();
    if (wrapWidth <= 0 || n == 0) {
        // An empty paragraph still adds a line, so blank lines in the text keep their height.
        block.lines.push_back(p.Line(0, n));
        return;
    }
    std::vector<size_t> ends;
    for (size_t j = 1; j < n; ++j) {
        if (MayBreakBefore(p.text(), j)) ends.push_back(j);
    }
    ends.push_back(n);
    // Letters before start are already on lines; fit is the furthest break place known to fit on
    // the current line, or start itself when there is none.
    size_t start = 0, fit = 0;
    for (size_t k = 0; k < ends.size();) {
        const size_t end = ends[k];
        if (end <= start) {
            ++k;
            continue;
        }
        // Line drops blanks at both ends, so a trailing blank never pushes a word onto the next
        // line.
        if (p.Width(start, end) <= wrapWidth) {
            fit = end;
            ++k;
            if (end == n) block.lines.push_back(p.Line(start, n));
            continue;
        }
        // Too wide: end the line at the last place that fitted, or here for a word alone.
        const size_t cut = fit > start ? fit : end;
        // With break places 5, 10 and 15 and room up to 10, the line ends at 10 and place 15 is
        // tried again from there. A single word wider than wrapWidth gets a line of its own and
        // sticks out.
        block.lines.push_back(p.Line(start, cut));
        start = cut;
        while (start < n && p.blank(start)) ++start;
        fit = start;
        if (cut == end) ++k;
        if (start >= n) break;
    }
}

// Lays white letters of `from` over `to` at (x, y), keeping the stronger ink where pieces meet.
void BlitInk(const SDL_Surface* from, SDL_Surface* to, int x, int y) {
    for (int row = 0; row < from->h; ++row) {
        const int ty = y + row;
        // Ink outside the target is dropped, since a piece may start above or beside the surface.
        if (ty < 0 || ty >= to->h) continue;
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + row * from->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + ty * to->pitch);
        for (int col = 0; col < from->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= to->w) continue;
            // Both surfaces must be ARGB8888, with alpha in the top byte. Overlapping alphas of
            // 0x80 and 0x40 give 0x80, not their sum.
            const Uint32 alpha = std::max(src[col] >> 24, dst[tx] >> 24);
            dst[tx] = (alpha << 24) | 0x00ffffffu;
        }
    }
}

}  // namespace

TextBlock LayOutText(FontLibrary& fonts, std::string_view utf8, const FontChoice& choice, int pixelSize, int wrapWidth) {
    TextBlock block;
    const std::u32string all = Decode(utf8);
    for (size_t start = 0;;) {
        const size_t end = all.find(U'\n', start);
        // A newline at the end adds an empty last line, and an empty text gives one line with
        // height but no width.
        WrapParagraph(Paragraph(fonts, all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start), choice, pixelSize),
                      wrapWidth, block);
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    for (const TextLine& line : block.lines) {
        block.width = std::max(block.width, line.width);
        block.height += line.height;
    }
    return block;
}

SDL_Rect InkBounds(const SDL_Surface& letters) {
    int left = letters.w, top = letters.h, right = -1, bottom = -1;
    for (int row = 0; row < letters.h; ++row) {
        const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(letters.pixels) + row * letters.pitch);
        for (int col = 0; col < letters.w; ++col) {
            // Only pixels at least about half opaque count, so faint smoothed edges do not widen
            // the box.
            if ((px[col] >> 24) < 128) continue;
            left = std::min(left, col);
            right = std::max(right, col);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    // The edges are inclusive, hence the + 1: columns 3 to 7 are 5 wide. With no pixel strong
    // enough the box is all zeros.
    return right < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

SurfacePtr RenderTextBlock(FontLibrary& fonts, const TextBlock& block, int pixelSize, LineAlign align) {
    if (block.width <= 0 || block.height <= 0) return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    // Transparent white, so that the colour of empty pixels matches the letters.
    SDL_FillRect(out.get(), nullptr, 0x00ffffffu);
    const SDL_Color white{255, 255, 255, 255};
    int y = 0;
    for (const TextLine& line : block.lines) {
        const int slack = block.width - line.width;
        // In a block 100 wide, a line of 60 leaves 40 over: it starts at 0, 20 or 40 for left,
        // centre or right.
        const int left = align == LineAlign::Left ? 0 : align == LineAlign::Center ? slack / 2 : slack;
        for (const TextPiece& piece : line.pieces) {
            TTF_Font* font = fonts.Get(piece.role, pixelSize);
            if (!font || piece.width == 0) continue;
            // The font may still hold the shaping of another piece, and the ink must match the
            // width measured for this one.
            SetShaping(font, Decode(piece.utf8), piece.rightToLeft);
            SurfacePtr ink(TTF_RenderUTF8_Blended(font, piece.utf8.c_str(), white));
            if (!ink) continue;
            if (ink->format->format != SDL_PIXELFORMAT_ARGB8888) ink.reset(SDL_ConvertSurfaceFormat(ink.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            // Lines up baselines across faces: with a line ascent of 24 and a face ascent of 30,
            // the piece starts 6 pixels above the line, and BlitInk clips what leaves the surface.
            if (ink) BlitInk(ink.get(), out.get(), left + piece.x, y + line.ascent - TTF_FontAscent(font));
        }
        y += line.height;
    }
    return out;
}

}  // namespace sdl
