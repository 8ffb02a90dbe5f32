// The world drawn from layers gives the very pixels of drawing every sprite, frame after frame,
// while sprites turn, change tint, hide and come back, the build grid shows and the view pans; and a frame in which only turning
// sprites move draws no chunk again.
#include "platform/sdl/WorldLayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/LineOverlay.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/WorldRenderer.h"

namespace {

// Not multiples of a chunk, so the last row and column are partial.
constexpr int kWidth = 600, kHeight = 520;

// A software renderer drawing into a surface of the window's usual layout.
struct Canvas {
    Canvas()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          sprites(renderer.get(), std::string(VOLTMERE_ASSETS_DIR) + "/sprites") {}
    std::vector<Uint32> Pixels() const {
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        std::vector<Uint32> out;
        for (int y = 0; y < kHeight; ++y) out.insert(out.end(), p + y * surface->pitch / 4, p + y * surface->pitch / 4 + kWidth);
        return out;
    }
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
    sdl::SpriteCache sprites;
};

class WorldLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine.services().screen->width = kWidth;
        engine.services().screen->height = kHeight;
        engine::GameObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({3.3f, -7.1f, -10});  // off the pixel grid
        auto* c = camera = cam.AddComponent<engine::Camera>();
        c->orthographicSize = 150;
        c->backgroundColor = engine::Color::FromBytes(36, 112, 192);
        grid = cam.AddComponent<engine::LineOverlay>();
        for (int v = -320; v <= 320; v += 32) {
            grid->segments.push_back({{-320, static_cast<float>(v)}, {320, static_cast<float>(v)}});
            grid->segments.push_back({{static_cast<float>(v), -320}, {static_cast<float>(v), 320}});
        }
        // Ground with a gap of sea, buildings with half-transparent glows behind some, rotors.
        for (int y = -6; y < 6; ++y) {
            for (int x = -8; x < 8; ++x) {
                const engine::Vec3 at{32.0f * x + 16, 32.0f * y + 16, 0};
                if (x != 2) Still(Sprite(x == -8 ? "sand" : "grass", at, 0));
                if ((x + y) % 3 == 0) Still(Sprite("fx_glow", at, 1, {1, 0.55f, 0.2f, 0.6f})).size = {38, 38};
                if ((x * 5 + y) % 4 == 0) buildings.push_back(Sprite((x + y) % 2 ? "coalplant" : "windplant_tower", at, 2));
                if ((x * 5 + y) % 8 == 0) rotors.push_back(Sprite("windplant_rotor", {at.x, at.y + 5, 0}, 3));
            }
        }
        // One that turns below a big settled sprite spanning several chunks: what lies over a
        // changing sprite is drawn over it again.
        under = Sprite("windplant_rotor", {-100, 40, 0}, 1);
        Still(Sprite("fx_glow", {-100, 40, 0}, 2, {0.4f, 0.8f, 1, 0.5f})).size = {300, 260};
    }
    void TearDown() override { SDL_Quit(); }

    engine::SpriteRenderer* Sprite(const std::string& name, engine::Vec3 at, int order, engine::Color tint = engine::kWhite) {
        auto* s = engine.CreateObject(name).AddComponent<engine::SpriteRenderer>();
        s->sprite = name;
        s->sortingOrder = order;
        s->color = tint;
        s->transform().SetPosition(at);
        return s;
    }
    engine::SpriteRenderer& Still(engine::SpriteRenderer* s) {
        engine.services().sprites->MarkStill(s);
        return *s;
    }
    // What drawing every sprite gives: a renderer that never saw the view before draws directly.
    std::vector<Uint32> Reference() {
        Canvas canvas;
        sdl::WorldRenderer world(canvas.renderer.get(), canvas.sprites);
        world.Draw(engine, kWidth, kHeight);
        return canvas.Pixels();
    }

    engine::Engine engine;
    std::vector<engine::SpriteRenderer*> buildings, rotors;
    engine::SpriteRenderer* under = nullptr;
    engine::LineOverlay* grid = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(WorldLayersTest, LayersDrawWhatDrawingEverySpriteDraws) {
    Canvas canvas;
    sdl::WorldRenderer world(canvas.renderer.get(), canvas.sprites);
    for (int frame = 0; frame < 80; ++frame) {
        for (size_t i = 0; i < rotors.size(); ++i) rotors[i]->angle = static_cast<float>(frame * 7 + i * 11);
        under->angle = static_cast<float>(frame * 5);
        if (frame == 10) buildings[3]->color = {0.55f, 0.55f, 0.6f, 1};  // a plant wears out
        if (frame == 20) buildings[5]->visible = false;                   // one is sold
        if (frame == 45) buildings[5]->visible = true;                    // and built again
        grid->visible = frame >= 25 && frame < 55;                        // build mode
        if (frame >= 60) buildings[7]->transform().SetPosition({static_cast<float>(frame), 20, 0});  // one on the move
        if (frame >= 65 && frame < 69) camera->transform().SetPosition({3.3f + 1.3f * static_cast<float>(frame - 64), -7.1f, -10});  // a pan
        world.Draw(engine, kWidth, kHeight);
        const std::vector<Uint32> drawn = canvas.Pixels(), expected = Reference();
        size_t differing = 0;
        for (size_t p = 0; p < drawn.size(); ++p) differing += drawn[p] != expected[p];
        ASSERT_EQ(differing, 0u) << "frame " << frame << " (chunks redrawn " << world.layers().plan().chunksRedrawn() << ")";
    }
}

TEST_F(WorldLayersTest, OnlyChangesDrawChunksAgain) {
    Canvas canvas;
    sdl::WorldRenderer world(canvas.renderer.get(), canvas.sprites);
    const auto frame = [&](int f) {
        for (size_t i = 0; i < rotors.size(); ++i) rotors[i]->angle = static_cast<float>(f * 7 + i);
        under->angle = static_cast<float>(f);
        world.Draw(engine, kWidth, kHeight);
    };
    frame(0);
    EXPECT_EQ(world.layers().plan().chunksRedrawn(), 0u) << "a view seen for the first time is drawn directly";
    frame(1);
    EXPECT_EQ(world.layers().plan().chunksRedrawn(), 9u) << "then every chunk of the resting view is made";
    frame(2);
    EXPECT_GE(world.layers().plan().chunksRedrawn(), 1u) << "the turning sprites leave their chunks";
    EXPECT_LT(world.layers().plan().chunksRedrawn(), 9u) << "the chunks without turning sprites stay";
    for (int f = 3; f < 10; ++f) {
        frame(f);
        EXPECT_EQ(world.layers().plan().chunksRedrawn(), 0u) << "frame " << f;
        EXPECT_LT(world.layers().plan().spritesOverChunks(), world.list().sprites().size() / 4) << "frame " << f;
    }
    // A building clear of the big glow, well inside the view.
    const auto plant = std::find_if(buildings.begin(), buildings.end(), [](const engine::SpriteRenderer* b) {
        const engine::Vec3 p = b->transform().position();
        return p.x > 60 && p.x < 140 && p.y < -60 && p.y > -120;
    });
    ASSERT_NE(plant, buildings.end());
    (*plant)->color = {0.5f, 0.5f, 0.5f, 1};
    frame(10);
    EXPECT_GE(world.layers().plan().chunksRedrawn(), 1u);
    EXPECT_LE(world.layers().plan().chunksRedrawn(), 4u) << "only the chunks under the changed building";
}

}  // namespace
