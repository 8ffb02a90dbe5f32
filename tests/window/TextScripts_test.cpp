// Texts in other scripts: the face of each letter, Arabic joined and set right to left, lines
// mixing scripts, wrapping, and a sample sheet written to the temporary folder to look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/localization/Utf8.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextLayout.h"

namespace {

namespace fs = std::filesystem;

// These four strings feed only the sample sheet; the tests that check layout or faces spell out
// their text in place.
const char kArabic[] = "مرحبا بالعالم 2024";
const char kArabicWithLatin[] = "مرحبا بالعالم 2024 (Voltmere 4.56K/s) 75%";
const char kChinese[] = "欢迎来到电力岛 12";
const char kJapanese[] = "発電所を建てる";

// Draws through SDL's software renderer into surface_, so a test can read pixels from plain memory
// without opening a window. texts_ is built over renderer_ and fonts_, which is why it is set up
// last and torn down first.
class TextScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        // InkColumns reads the pixels as 32-bit values and takes their lowest byte, so it depends
        // on this format.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 460, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        std::string error;
        // A fatal failure in SetUp skips the test body, but googletest still runs TearDown.
        ASSERT_TRUE(fonts_.Find(error)) << error;
        texts_ = std::make_unique<sdl::TextCache>(renderer_, fonts_);
    }
    void TearDown() override {
        // The order matters: the cache goes before the renderer it was given, the fonts are let go
        // while SDL_ttf still runs, and the renderer goes before the surface it draws into. Left
        // to the fixture's destructor, fonts_ would end only after TTF_Quit.
        texts_.reset();
        fonts_ = {};
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
        SDL_Quit();
    }
    bool Has(sdl::FontRole role) const { return fonts_.face(role).found; }
    sdl::TextImage Render(const std::string& text, const char* language, int px = 40, sdl::LineAlign align = sdl::LineAlign::Left) {
        return texts_->Get(text, sdl::FontLibrary::ChoiceFor("", language), px, 0, align);
    }
    // Reads the text's pixels back by drawing it alone; the alpha of each column, left to right.
    std::vector<int> InkColumns(const sdl::TextImage& img, int fromRow, int toRow) {
        // Clearing to black removes what an earlier call drew and makes each untouched pixel count
        // as 0.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect at{0, 0, img.w, img.h};
        SDL_RenderCopy(renderer_, img.texture, nullptr, &at);
        std::vector<int> ink(static_cast<size_t>(img.w));
        const auto* px = static_cast<const uint32_t*>(surface_->pixels);
        for (int y = fromRow; y < toRow && y < img.h; ++y) {
            // The pitch is in bytes, so dividing by 4 turns it into pixels: a pitch of 2880 steps
            // 720 pixels per row. The loop is bounded by the image and not by the surface, so the
            // image must be no wider than the surface.
            for (int x = 0; x < img.w; ++x) ink[static_cast<size_t>(x)] += static_cast<int>(px[y * surface_->pitch / 4 + x] & 0xff);
        }
        return ink;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    sdl::FontLibrary fonts_;
    std::unique_ptr<sdl::TextCache> texts_;
};

// The faces of a line's pieces, left to right.
std::vector<sdl::FontRole> Faces(const sdl::TextBlock& block) {
    // Neighbouring pieces with the same face are not merged, so comparing this list also checks
    // how many pieces the text was cut into.
    std::vector<sdl::FontRole> faces;
    for (const sdl::TextLine& line : block.lines) {
        for (const sdl::TextPiece& piece : line.pieces) faces.push_back(piece.role);
    }
    return faces;
}

TEST_F(TextScriptsTest, EachLetterTakesAFaceThatHasIt) {
    // One Arabic and one Chinese face stand for the two font packages named in the message.
    if (!Has(sdl::FontRole::Arabic) || !Has(sdl::FontRole::ChineseSimplified)) GTEST_SKIP() << "fonts-noto-core / fonts-noto-cjk missing";
    using sdl::FontRole;
    const sdl::FontChoice english = sdl::FontLibrary::ChoiceFor("", "en");
    EXPECT_EQ(fonts_.FaceFor(U'\u0628', FontRole::Standard, english), FontRole::Arabic);
    EXPECT_EQ(fonts_.FaceFor(U'中', FontRole::Standard, english), FontRole::ChineseSimplified) << "a Chinese name on an English screen";
    // Unicode gives this character one code point for Chinese and Japanese alike, so only the font
    // choice can decide which face draws it.
    EXPECT_EQ(fonts_.FaceFor(U'中', FontRole::Standard, sdl::FontLibrary::ChoiceFor("Chinese", "zh-TW")), FontRole::ChineseTraditional);
    EXPECT_EQ(fonts_.FaceFor(U'中', FontRole::Standard, sdl::FontLibrary::ChoiceFor("", "ja")), FontRole::Japanese);
    EXPECT_EQ(fonts_.FaceFor(U'한', FontRole::Standard, english), FontRole::Korean);
    EXPECT_EQ(fonts_.FaceFor(U'Ж', FontRole::Standard, sdl::FontLibrary::ChoiceFor("Cyrillic", "ru")), FontRole::Cyrillic);
    // Japanese is passed in as the face here, yet the digit is expected back in Standard.
    EXPECT_EQ(fonts_.FaceFor(U'7', FontRole::Japanese, sdl::FontLibrary::ChoiceFor("", "ja")), FontRole::Standard)
        << "digits keep the text's own face";
}

TEST_F(TextScriptsTest, ALineMixingScriptsIsDrawnInPiecesThatEachHaveTheirLetters) {
    if (!Has(sdl::FontRole::Japanese)) GTEST_SKIP() << "fonts-noto-cjk missing";
    using sdl::FontRole;
    const sdl::TextBlock japanese = sdl::LayOutText(fonts_, "レベル 12 Max", sdl::FontLibrary::ChoiceFor("", "ja"), 40, 0);
    // Exactly two pieces: the blanks and the number join the Latin word instead of forming pieces
    // of their own.
    EXPECT_EQ(Faces(japanese), (std::vector<FontRole>{FontRole::Japanese, FontRole::Standard}));
    const sdl::TextBlock chinese = sdl::LayOutText(fonts_, "电力 1.23M 島", sdl::FontLibrary::ChoiceFor("Chinese", "zh-CN"), 40, 0);
    // With "Chinese" chosen, digits and Latin letters stay in the Chinese face too, unlike the
    // Japanese line above, where the first argument is empty.
    EXPECT_EQ(Faces(chinese), (std::vector<FontRole>{FontRole::ChineseSimplified}));
    for (const sdl::TextBlock& block : {japanese, chinese}) {
        for (const sdl::TextPiece& piece : block.lines.front().pieces) {
            // NextCodePoint moves i past the letter it reads, so the loop has no step of its own.
            for (size_t i = 0; i < piece.utf8.size();) {
                const char32_t c = engine::NextCodePoint(piece.utf8, i);
                EXPECT_TRUE(fonts_.Has(piece.role, c)) << piece.utf8 << " has a letter its face lacks";
            }
        }
    }
}

TEST_F(TextScriptsTest, LinesWrapAtBlanksAndBetweenChineseLetters) {
    if (!Has(sdl::FontRole::ChineseSimplified)) GTEST_SKIP() << "fonts-noto-cjk missing";
    const sdl::FontChoice english = sdl::FontLibrary::ChoiceFor("", "en");
    // Widths are measured first, so the limits below fit whatever font is installed. One word plus
    // 10 pixels leaves no room for a second word, hence three lines.
    const int word = sdl::LayOutText(fonts_, "generator", english, 40, 0).width;
    const sdl::TextBlock words = sdl::LayOutText(fonts_, "generator generator generator", english, 40, word + 10);
    ASSERT_EQ(words.lines.size(), 3u);
    for (const sdl::TextLine& line : words.lines) EXPECT_LE(line.width, word + 10);
    const sdl::FontChoice chinese = sdl::FontLibrary::ChoiceFor("Chinese", "zh-CN");
    const int letter = sdl::LayOutText(fonts_, "电", chinese, 40, 0).width;
    // Three letters fit on a line. Plain filling would give 电力岛, 发电站 and a lone 。 on the third
    // line; keeping the stop with its letter moves 站 down, giving 电力岛, 发电 and 站。. Both ways make
    // three lines, so the check of the last piece is what tells them apart.
    const sdl::TextBlock letters = sdl::LayOutText(fonts_, "电力岛发电站。", chinese, 40, 3 * letter + 2);
    ASSERT_EQ(letters.lines.size(), 3u) << "the full stop stays with the letter before it";
    EXPECT_EQ(letters.lines.back().pieces.front().utf8, "站。");
}

// The ink of each column from the first inked one, `width` columns long.
std::vector<int> From(const std::vector<int>& ink, size_t first, size_t width) {
    // Columns past the end of the ink stay 0, so the result has the asked width even for a short
    // image.
    std::vector<int> part(width);
    for (size_t i = 0; i < width && first + i < ink.size(); ++i) part[i] = ink[first + i];
    return part;
}

// Gives ink.size() when no column has ink.
size_t FirstInked(const std::vector<int>& ink) {
    size_t i = 0;
    while (i < ink.size() && ink[i] == 0) ++i;
    return i;
}

// Sums the column differences: {5, 0} against {3, 4} gives 2 + 4 = 6. b must be at least as long
// as a; the test passes strips of one shared width.
int Distance(const std::vector<int>& a, const std::vector<int>& b) {
    int d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d;
}

TEST_F(TextScriptsTest, ArabicJoinsAndRunsRightToLeftWithNumbersLeftToRight) {
    if (!Has(sdl::FontRole::Arabic)) GTEST_SKIP() << "fonts-noto-core missing";
    const sdl::FontChoice arabic = sdl::FontLibrary::ChoiceFor("", "ar");
    const int single = texts_->MeasureWidth("\u0628", arabic, 40);
    EXPECT_LT(texts_->MeasureWidth("\u0628\u0628\u0628", arabic, 40), 3 * single) << "joined letters take their narrow forms";

    // Read right to left, the number comes last: at the left end, its digits in their own order.
    const std::vector<int> line = InkColumns(texts_->Get("\u0628\u0628\u0628 1,279", arabic, 40, 0, sdl::LineAlign::Left), 0, 80);
    const std::vector<int> number = InkColumns(texts_->Get("1,279", arabic, 40, 0, sdl::LineAlign::Left), 0, 80);
    // The same number with its characters in reverse, as it would look if it were set right to
    // left.
    const std::vector<int> turned = InkColumns(texts_->Get("972,1", arabic, 40, 0, sdl::LineAlign::Left), 0, 80);
    // The blank columns left of the first ink are dropped from each strip, so side margins do not
    // shift the comparison.
    const size_t width = number.size() - FirstInked(number);
    const std::vector<int> start = From(line, FirstInked(line), width);
    // The line only has to be nearer to the right order than to the reversed one, so small
    // differences in glyph placement do not fail the test.
    EXPECT_LT(Distance(start, From(number, FirstInked(number), width)), Distance(start, From(turned, FirstInked(turned), width)))
        << "1,279 should read left to right at the left end";
}

// Checks only that each text yields a texture and that the PNG is saved; the look is left to the
// eye.
TEST_F(TextScriptsTest, SampleSheetIsWrittenToLookAt) {
    const std::pair<std::string, const char*> lines[] = {
        {"Voltmere 1.23M +4.56K/s", "en"}, {kArabic, "ar"}, {kArabicWithLatin, "ar"}, {kChinese, "zh-CN"}, {kJapanese, "ja"},
        {"한국어 발전소", "ko"},           {"العربية · 中文 · English", "en"}};
    SDL_SetRenderDrawColor(renderer_, 30, 40, 60, 255);
    SDL_RenderClear(renderer_);
    int y = 8;
    for (const auto& [text, language] : lines) {
        const sdl::TextImage img = Render(text, language);
        ASSERT_NE(img.texture, nullptr) << text;
        const SDL_Rect at{8, y, img.w, img.h};
        SDL_RenderCopy(renderer_, img.texture, nullptr, &at);
        y += img.h + 6;
    }
    // The name is fixed, so each run replaces the previous sheet.
    const fs::path sheet = fs::temp_directory_path() / "voltmere_text_scripts.png";
    ASSERT_EQ(IMG_SavePNG(surface_, sheet.c_str()), 0) << IMG_GetError();
    std::printf("text sample sheet: %s\n", sheet.c_str());
}

}  // namespace
