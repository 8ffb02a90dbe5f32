// Sprite textures: size steps, a real sprite rasterized once per step, the checker for broken files,
// and every picture the game ships.
#include "platform/sdl/SpriteCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The pairs pin both sides of a step: 8 stays 8 while 9 goes up to 10, and 64 stays 64 while 65
// goes up to 77. The sweep then checks the bounds between and beyond them.
TEST(SpriteCacheQuantize, RoundsUpToFewSteps) {
    const std::pair<int, int> cases[] = {{1, 8}, {8, 8}, {9, 10}, {16, 16}, {17, 20}, {32, 32}, {33, 39}, {64, 64}, {65, 77}, {1000, 1024}};
    for (const auto& [in, expected] : cases) EXPECT_EQ(sdl::SpriteCache::Quantize(in), expected) << "for " << in << " px";
    for (int px = 1; px < 3000; ++px) {
        const int q = sdl::SpriteCache::Quantize(px);
        ASSERT_GE(q, px);
        // The added 8 leaves room at the small end, where the smallest step dominates: 1 px
        // becomes 8, and the bound is 1 * 6 / 5 + 8 = 9 in integer arithmetic.
        ASSERT_LE(q, px * 6 / 5 + 8) << "a step never wastes more than about a fifth";
    }
}

// Gives each test a software renderer whose output can be read from memory, and a scratch sprite
// folder. The caches are locals of the test bodies, so they are gone before TearDown destroys the
// renderer.
class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs, which is why the
        // pointers below start as null.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        // CTest runs each test as its own process in parallel: one folder per process.
        dir_ = fs::temp_directory_path() / ("voltmere_sprite_cache_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Not well-formed SVG, so the file exists but cannot be turned into a picture.
        std::ofstream(dir_ / "broken.svg") << "<svg this is not";
        std::ofstream(dir_ / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                                         << R"(<circle cx="32" cy="32" r="30" fill="#ff0000"/></svg>)";
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first, and SDL itself shuts down last.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        fs::remove_all(dir_);
        SDL_Quit();
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    fs::path dir_;
};

// Angles a full turn apart must share one texture: 450 - 360 and -270 + 360 are both 90. The count
// is read before the unturned sprite is asked for, as that one needs a texture of its own.
TEST_F(SpriteCacheTest, ATurnedSpriteIsRasterizedTurnedOncePerAngle) {
    // Only one half is filled, so a turn in the wrong direction shows up in the pixels; the round
    // dot would look the same at any angle.
    std::ofstream(dir_ / "half.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                                      << R"(<rect x="0" y="0" width="32" height="64" fill="#ff0000"/></svg>)";
    sdl::SpriteCache cache(renderer_, dir_);
    SDL_Texture* turned = cache.Get("half", 64, 64, sdl::Sizing::Exact, 90);
    EXPECT_EQ(cache.Get("half", 64, 64, sdl::Sizing::Exact, 450), turned);
    EXPECT_EQ(cache.Get("half", 64, 64, sdl::Sizing::Exact, -270), turned);
    EXPECT_EQ(cache.rasterized(), 1);
    EXPECT_NE(cache.Get("half", 64, 64, sdl::Sizing::Exact), turned);

    // The red left half, turned a quarter counter-clockwise, lies along the bottom.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, turned, nullptr, nullptr);
    const auto red = [this](int x, int y) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        // The pitch is in bytes and the pixels are 4 bytes each, so a row starts pitch / 4
        // elements after the one before.
        SDL_GetRGBA(static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x], surface_->format, &r, &g, &b, &a);
        return r > 200 && g < 50;
    };
    // Both points lie 24 px from the middle row, where red meets black, so blending along that
    // edge cannot affect them.
    EXPECT_TRUE(red(32, 56));
    EXPECT_FALSE(red(32, 8));
}

TEST_F(SpriteCacheTest, SpriteIsRasterizedOncePerSizeStep) {
    sdl::SpriteCache cache(renderer_, dir_);
    SDL_Texture* a = cache.Get("dot", 30, 30);
    SDL_Texture* b = cache.Get("dot", 31, 32);  // same step (32)
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.rasterized(), 1);
    int w = 0, h = 0;
    SDL_QueryTexture(a, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    // 60 does not fit in the 32 px step, so this request needs a second texture.
    cache.Get("dot", 60, 60);
    EXPECT_EQ(cache.rasterized(), 2);
}

TEST_F(SpriteCacheTest, ExactSizesAreKeptToThePixel) {
    sdl::SpriteCache cache(renderer_, dir_);
    // All but the first unlike the picture's proportions; the last two a pixel thin (a bar nearly empty).
    const std::pair<int, int> sizes[] = {{30, 30}, {23, 24}, {40, 18}, {1, 30}, {30, 1}};
    for (const auto& [w, h] : sizes) {
        int tw = 0, th = 0;
        SDL_QueryTexture(cache.Get("dot", w, h, sdl::Sizing::Exact), nullptr, nullptr, &tw, &th);
        EXPECT_EQ(tw, w);
        EXPECT_EQ(th, h);
    }
    // Asking again for a size already made must be a hit, so the count below stays at one per
    // entry of the table.
    EXPECT_EQ(cache.Get("dot", 30, 30, sdl::Sizing::Exact), cache.Get("dot", 30, 30, sdl::Sizing::Exact));
    EXPECT_EQ(cache.rasterized(), 5);
}

// The checker is one texture whatever the name or size asked for, and handing it out does not
// count as rasterizing.
TEST_F(SpriteCacheTest, MissingAndBrokenFilesGetTheChecker) {
    sdl::SpriteCache cache(renderer_, dir_);
    SDL_Texture* missing = cache.Get("no_such_sprite", 32, 32);
    SDL_Texture* broken = cache.Get("broken", 32, 32);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing, broken) << "both use the shared checker";
    EXPECT_EQ(cache.Get("broken", 64, 64), broken);
    EXPECT_EQ(cache.rasterized(), 0);
}

TEST_F(SpriteCacheTest, OldTexturesGoWhenThePixelBudgetIsFull) {
    // Room for 4096 + 1024 = 5120 pixels, which the first two textures fill exactly without either
    // being dropped. The 16 px one would make 5376, so the 32 px one goes, leaving 4352.
    sdl::SpriteCache cache(renderer_, dir_, 64 * 64 + 32 * 32);
    cache.Get("dot", 32, 32);
    cache.Get("dot", 64, 64);
    EXPECT_EQ(cache.textureCount(), 2u);
    cache.Get("dot", 16, 16);
    EXPECT_EQ(cache.textureCount(), 2u) << "the least recently used (32 px) went";
    // This must be a hit: had the 64 px texture been dropped instead, the count would reach 4.
    cache.Get("dot", 64, 64);
    EXPECT_EQ(cache.rasterized(), 3) << "64 px stayed cached";
}

// A missing or broken picture fails here, never as the checker on a player's screen: every
// name of the manifest reaches its file, every picture in the folder is listed, and each
// rasterizes from a single pixel up to the largest sizes it is drawn at.
TEST_F(SpriteCacheTest, EveryShippedPictureRasterizesAtEverySize) {
    const fs::path folder = fs::path(VOLTMERE_ASSETS_DIR) / "sprites";
    std::ifstream in(folder / "sprites.json");
    // With exceptions off, a missing or malformed file yields a discarded value, which is not an
    // object and so stops at the check below.
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(manifest.is_object()) << "sprites.json does not parse";
    std::set<std::string> names, listedFiles;
    for (const char* table : {"sprites", "flags", "buildings"}) {
        for (const auto& [key, file] : manifest.at(table).items()) {
            listedFiles.insert(file.get<std::string>());
            EXPECT_TRUE(fs::is_regular_file(folder / file.get<std::string>())) << table << " \"" << key << "\": " << file << " is missing";
        }
    }
    for (const auto& [name, file] : manifest.at("sprites").items()) names.insert(name);
    // Flags are asked for with a prefix, so a code "xx" in the table becomes the name "flags/xx".
    for (const auto& [code, file] : manifest.at("flags").items()) names.insert("flags/" + code);
    // The reverse check: a picture added to the folder without a manifest entry fails too. Files
    // with other extensions, such as the manifest, are passed over.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".svg") continue;
        EXPECT_TRUE(listedFiles.count(file)) << file << " is in no table of sprites.json";
    }

    sdl::SpriteCache cache(renderer_, folder);
    const struct {
        int w, h;
        sdl::Sizing sizing;
    } sizes[] = {{1, 1, sdl::Sizing::Exact}, {3, 1, sdl::Sizing::Exact}, {1, 3, sdl::Sizing::Exact},
                 {8, 8, sdl::Sizing::Stepped}, {48, 6, sdl::Sizing::Exact}, {512, 512, sdl::Sizing::Stepped}};
    for (const std::string& name : names) {
        for (const auto& size : sizes) {
            // The count must rise by exactly one for each request. The checker leaves it
            // unchanged, so a picture that fails to load is caught here even though Get still
            // returns a texture.
            const int64_t before = cache.rasterized();
            cache.Get(name, size.w, size.h, size.sizing);
            EXPECT_EQ(cache.rasterized(), before + 1) << "\"" << name << "\" at " << size.w << " x " << size.h;
        }
    }
}

}  // namespace
