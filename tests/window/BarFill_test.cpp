// A wind turbine's life bar and a generator's heat bar at every fill level in 1/64 steps, drawn
// by the window's world renderer at every zoom a window reaches, while zooming (size steps) and
// at rest (exact sizes): no pixel of the magenta-and-black missing-picture checker.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/SimSession.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"
#include "game/economy/BuildingType.h"
#include "game/map/Grid.h"
#include "game/production/Generator1.h"
#include "game/production/WindTurbine.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/WorldRenderer.h"

namespace {

using Json = nlohmann::json;

// Wide enough for both bars side by side at the closest zoom; low, so the far zooms draw few tiles.
constexpr int kWidth = 480, kHeight = 64;

class BarFill : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        app::GameOptions options;
        options.persistent = false;
        sprites_ = std::make_unique<sdl::SpriteCache>(renderer_, options.assetsFolder / "sprites");
        world_ = std::make_unique<sdl::WorldRenderer>(renderer_, *sprites_);
        session_ = std::make_unique<app::SimSession>(options);
        std::string error;
        ASSERT_TRUE(session_->Start(error)) << error;
        Send({{"cmd", "frames"}, {"n", 5}});
    }
    void TearDown() override {
        session_.reset();
        world_.reset();
        sprites_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        SDL_Quit();
    }

    engine::Engine& engine() { return session_->host().engine(); }
    void Send(const Json& command) {
        const Json answer = Json::parse(session_->HandleLine(command.dump(), ++line_));
        ASSERT_TRUE(answer["ok"].get<bool>()) << command.dump() << " -> " << answer.dump();
    }
    // Builds the kind on the tile under a world point, as a player does.
    void Build(int type, engine::Vec2 at) {
        Send({{"cmd", "press"}, {"id", "GUI.BuildMode"}});
        Send({{"cmd", "press"}, {"id", "BuildGUI.ChooseBuilding." + std::to_string(type)}});
        Send({{"cmd", "frames"}, {"n", 20}});
        Send({{"cmd", "tap"}, {"world", {at.x, at.y}}});
        Send({{"cmd", "press"}, {"id", "BuildingSystem.PlaceBuilding"}});
        Send({{"cmd", "frames"}, {"n", 40}});  // past the pop-in
    }

    // Pixels of the checker's magenta in the picture.
    int CheckerPixels() const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
            for (int x = 0; x < kWidth; ++x) {
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(row[x], surface_->format, &r, &g, &b);
                n += r >= 240 && g <= 16 && b >= 240;
            }
        }
        return n;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::SpriteCache> sprites_;
    std::unique_ptr<sdl::WorldRenderer> world_;
    std::unique_ptr<app::SimSession> session_;
    int line_ = 0;
};

TEST_F(BarFill, EveryLevelAtEveryZoomIsDrawnWithoutTheChecker) {
    Send({{"cmd", "set"}, {"field", "money"}, {"value", 1e12}});
    Build(0, {0, 0});    // the wind turbine: a life bar
    Build(13, {32, 0});  // the small generator: a heat bar
    auto* turbine = engine().FindObjectOfType<game::WindTurbine>();
    auto* generator = engine().FindObjectOfType<game::Generator1>();
    ASSERT_TRUE(turbine && turbine->Record() && generator && generator->Record());

    // Only the world is drawn from here on, on a small screen centred on the two bars.
    engine().services().screen->width = kWidth;
    engine().services().screen->height = kHeight;
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Vec3 left = game::Grid::Centre({1, 1}), right = game::Grid::Centre({2, 1});
    cam->transform().SetPosition({(left.x + right.x) / 2, left.y - 12.8f, -10});
    world_->Draw(engine(), kWidth, kHeight);  // so that the first zoom below is a change of zoom

    for (int level = 0; level <= 64; ++level) {
        const double t = level / 64.0;
        turbine->lifetime = t * turbine->Record()->lifeTime;
        turbine->UpdateLifeBar();
        generator->capacity = t * generator->Record()->heatCapacitance;
        generator->UpdateLifeBar();
        // From a quarter of a pixel a unit (a small window, zoomed out) to eight (a large one,
        // zoomed in), each zoom drawn twice: the first while zooming, the second at rest.
        for (float ppu = 0.25f; ppu <= 8; ppu *= 1.09f) {
            cam->orthographicSize = kHeight / (2 * ppu);
            for (const char* sizing : {"zooming", "at rest"}) {
                world_->Draw(engine(), kWidth, kHeight);
                const int checker = CheckerPixels();
                if (checker > 0) {
                    ADD_FAILURE() << "level " << level << "/64 at " << ppu << " px a unit, " << sizing << ": " << checker
                                  << " checker pixels";
                    return;
                }
            }
        }
    }
}

}  // namespace
