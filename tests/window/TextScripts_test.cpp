// Texts in other scripts: the face chosen for each, Arabic joined and set right to left, and a
// sample sheet written to the temporary folder to look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextCache.h"

namespace {

namespace fs = std::filesystem;

const char kArabic[] = "مرحبا بالعالم 2024";
const char kArabicWithLatin[] = "مرحبا بالعالم 2024 (Voltmere 4.56K/s) 75%";
const char kChinese[] = "欢迎来到电力岛 12";
const char kJapanese[] = "発電所を建てる";

class TextScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 460, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        std::string error;
        ASSERT_TRUE(fonts_.Find(error)) << error;
        texts_ = std::make_unique<sdl::TextCache>(renderer_, fonts_);
    }
    void TearDown() override {
        texts_.reset();
        fonts_ = {};
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
        SDL_Quit();
    }
    bool Has(sdl::FontRole role) const { return fonts_.face(role).found; }
    sdl::TextImage Render(const std::string& text, const char* language, int px = 40, sdl::LineAlign align = sdl::LineAlign::Left) {
        return texts_->Get(text, fonts_.Choose(text, language), px, 0, align);
    }
    // Reads the text's pixels back by drawing it alone; the alpha of each column, left to right.
    std::vector<int> InkColumns(const sdl::TextImage& img, int fromRow, int toRow) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect at{0, 0, img.w, img.h};
        SDL_RenderCopy(renderer_, img.texture, nullptr, &at);
        std::vector<int> ink(static_cast<size_t>(img.w));
        const auto* px = static_cast<const uint32_t*>(surface_->pixels);
        for (int y = fromRow; y < toRow && y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) ink[static_cast<size_t>(x)] += static_cast<int>(px[y * surface_->pitch / 4 + x] & 0xff);
        }
        return ink;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    sdl::FontLibrary fonts_;
    std::unique_ptr<sdl::TextCache> texts_;
};

TEST_F(TextScriptsTest, EachScriptGetsAFaceThatHasItsLetters) {
    if (!Has(sdl::FontRole::Arabic) || !Has(sdl::FontRole::ChineseSimplified)) GTEST_SKIP() << "fonts-noto-core / fonts-noto-cjk missing";
    EXPECT_EQ(fonts_.Choose(kArabic, "ar"), sdl::FontRole::Arabic);
    EXPECT_EQ(fonts_.Choose(kArabicWithLatin, "ar"), sdl::FontRole::Standard) << "the Arabic face has no Latin letters";
    EXPECT_EQ(fonts_.Choose(kChinese, "zh-CN"), sdl::FontRole::ChineseSimplified);
    EXPECT_NE(fonts_.Choose(kChinese, "en"), sdl::FontRole::Standard) << "a Chinese name on an English screen";
    EXPECT_NE(fonts_.Choose(kJapanese, "ar"), sdl::FontRole::Arabic);
}

// The ink of each column from the first inked one, `width` columns long.
std::vector<int> From(const std::vector<int>& ink, size_t first, size_t width) {
    std::vector<int> part(width);
    for (size_t i = 0; i < width && first + i < ink.size(); ++i) part[i] = ink[first + i];
    return part;
}

size_t FirstInked(const std::vector<int>& ink) {
    size_t i = 0;
    while (i < ink.size() && ink[i] == 0) ++i;
    return i;
}

int Distance(const std::vector<int>& a, const std::vector<int>& b) {
    int d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d;
}

TEST_F(TextScriptsTest, ArabicJoinsAndRunsRightToLeftWithNumbersLeftToRight) {
    if (!Has(sdl::FontRole::Arabic)) GTEST_SKIP() << "fonts-noto-core missing";
    const sdl::FontRole arabic = sdl::FontRole::Arabic;
    const int single = texts_->MeasureWidth("\u0628", arabic, 40);
    EXPECT_LT(texts_->MeasureWidth("\u0628\u0628\u0628", arabic, 40), 3 * single) << "joined letters take their narrow forms";

    // Read right to left, the number comes last: at the left end, its digits in their own order.
    const std::vector<int> line = InkColumns(texts_->Get("\u0628\u0628\u0628 1,279", arabic, 40, 0, sdl::LineAlign::Left), 0, 80);
    const std::vector<int> number = InkColumns(texts_->Get("1,279", arabic, 40, 0, sdl::LineAlign::Left), 0, 80);
    const std::vector<int> turned = InkColumns(texts_->Get("972,1", arabic, 40, 0, sdl::LineAlign::Left), 0, 80);
    const size_t width = number.size() - FirstInked(number);
    const std::vector<int> start = From(line, FirstInked(line), width);
    EXPECT_LT(Distance(start, From(number, FirstInked(number), width)), Distance(start, From(turned, FirstInked(turned), width)))
        << "1,279 should read left to right at the left end";
}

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
    const fs::path sheet = fs::temp_directory_path() / "voltmere_text_scripts.png";
    ASSERT_EQ(IMG_SavePNG(surface_, sheet.c_str()), 0) << IMG_GetError();
    std::printf("text sample sheet: %s\n", sheet.c_str());
}

}  // namespace
