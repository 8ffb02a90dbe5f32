// The map's windows and panels at every window shape, through the sim: an obstacle's or a
// building's window stands whole on the screen and clear of the HUD wherever its tile lies in
// view, and every buildable tile at the map's edges can be panned clear of the build
// confirmation and marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "UnlockFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/map/BuildingSystem.h"
#include "game/map/Grid.h"

namespace {

using Json = nlohmann::json;
using game::Grid;
using game::Tile;

struct Shape {
    int w, h;
};

// What a tap opens a window over: the starting ground's trees and mountain, and a generator
// built on its top row.
struct Pinned {
    Tile tile;
    const char* window;
};
const char* const kObstacleWindow = "RemoveObstaclesWindow.removeObstaclesWindowCanvas";
const Tile kGenerator{0, 5};
const Pinned kPinned[] = {{{0, 4}, kObstacleWindow},
                          {{3, 1}, kObstacleWindow},
                          {{-2, -1}, kObstacleWindow},
                          {{3, -4}, kObstacleWindow},
                          {kGenerator, "InfoWindow.infoWindowCanvas"}};
constexpr int kSmallGenerator = 13;

bool Under(const engine::GameObject& g, const engine::GameObject& root) {
    for (const engine::Transform* t = &g.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

class WindowShapesSim : public simkit::UnlockSim, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        UnlockSim::SetUp();
        engine().services().screen->width = GetParam().w;
        engine().services().screen->height = GetParam().h;
        Frames(5);
    }

    engine::UiSystem& ui() { return *engine().services().ui; }
    engine::Vec2 ScreenSize() { return {float(GetParam().w), float(GetParam().h)}; }
    engine::Vec2 ScreenOf(Tile t) { return engine::Camera::main()->WorldToScreenPoint(Grid::Centre(t)).xy(); }
    // A finger can tap there: on the screen and on no control.
    bool Tappable(engine::Vec2 s) {
        const engine::Vec2 size = ScreenSize();
        return s.x > 1 && s.y > 1 && s.x < size.x - 1 && s.y < size.y - 1 && !ui().HitTest(s);
    }
    std::string Where(Tile t, const char* how) {
        const Json cam = Ok({{"cmd", "camera"}});
        return std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + ", tile " + std::to_string(t.x) +
               "," + std::to_string(t.y) + " " + how + ", camera " + cam["center"].dump() + " size " + cam["size"].dump();
    }

    void BuildGenerator() {
        Set("money", 1e6);
        Press("GUI.BuildMode");
        Press("BuildGUI.ChooseBuilding." + std::to_string(kSmallGenerator));
        Frames(20);
        LookAt(kGenerator.x, kGenerator.y);
        Tap(kGenerator.x, kGenerator.y);
        Press("BuildingSystem.PlaceBuilding");
        Frames(10);
        ASSERT_TRUE(BuildingOn(kGenerator.x, kGenerator.y));
    }

    // Every HUD element a player can meet at once: the octopus's offer and the notification stack.
    void FillTheHud() {
        Press("GUI.ResearchPanel");
        Set("researchPoints", 500);
        Press("ResearchGUI.UnlockTech.2");
        Ok({{"cmd", "key"}, {"key", "back"}});
        for (const char* kind : {"Gift", "Rate", "RewardedAd"}) Ok({{"cmd", "notify"}, {"kind", kind}});
        Frames(60);
        ASSERT_TRUE(Text("Octopus.ShowOffer")["visible"].get<bool>());
    }

    // Puts the camera so that the tile lies as near the screen's edge in `direction` as a finger
    // can still tap it, looking inwards up to the middle of the screen (a landscape window's
    // resources and button bar stand along its edges); false when no such place is found.
    bool PanNearEdge(Tile t, engine::Vec2 direction, float size) {
        Ok({{"cmd", "camera"}, {"center", {0, 0}}, {"zoom", size}});
        const engine::Camera& cam = *engine::Camera::main();
        const engine::Vec2 half = ScreenSize() * 0.5f;
        const float reach = std::min(direction.x != 0 ? half.x : half.y, direction.y != 0 ? half.y : half.x);
        for (float inset = 2; inset < reach; inset += 4) {
            const engine::Vec2 at{half.x + direction.x * (half.x - inset), half.y + direction.y * (half.y - inset)};
            if (!Tappable(at)) continue;
            const float unitsPerPixel = 1 / cam.PixelsPerUnit();
            const engine::Vec3 c = Grid::Centre(t);
            Ok({{"cmd", "camera"}, {"center", {c.x - (at.x - half.x) * unitsPerPixel, c.y - (at.y - half.y) * unitsPerPixel}}});
            // The camera stops at the map's bounds: then a place further in may still take the tile.
            if (Tappable(ScreenOf(t))) return true;
        }
        return false;
    }

    // Taps the tile; the window it opens must lie wholly on the screen and take every touch on it.
    void ExpectWindowInView(const Pinned& pinned, const std::string& where) {
        Tap(pinned.tile.x, pinned.tile.y);
        Frames(2);
        engine::GameObject* window = ui().ids().Find(pinned.window);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(engine::UiSystem::IsShown(*window)) << where << ": no window opened";
        const engine::Rect r = window->GetComponent<engine::UiRect>()->ScreenRect();
        const engine::Vec2 size = ScreenSize();
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= size.x + 0.5f && r.y + r.height <= size.y + 0.5f)
            << where << ": the window leaves the screen (" << r.x << ", " << r.y << ", " << r.width << " x " << r.height
            << ")";
        // A grid of points over it, its edges and corners included: each lands on the window.
        constexpr int kAcross = 12, kUp = 8;
        int covered = 0;
        std::string coveredBy;
        for (int i = 0; i <= kAcross; ++i) {
            for (int j = 0; j <= kUp; ++j) {
                const engine::Vec2 p{r.x + 1 + (r.width - 2) * float(i) / kAcross, r.y + 1 + (r.height - 2) * float(j) / kUp};
                const engine::Graphic* hit = ui().HitTest(p);
                if (hit && Under(hit->gameObject(), *window)) continue;
                ++covered;
                if (hit && coveredBy.find(hit->gameObject().name()) == std::string::npos) coveredBy += " " + hit->gameObject().name();
            }
        }
        EXPECT_EQ(covered, 0) << where << ": the window lies under" << coveredBy;
        Ok({{"cmd", "key"}, {"key", "back"}});
        Frames(2);
    }
};

TEST_P(WindowShapesSim, AWindowOverTheMapStandsWholeOnTheScreenAndClearOfTheHud) {
    BuildGenerator();
    FillTheHud();
    for (const char* zoom : {"close", "far"}) {
        Ok({{"cmd", "camera"}, {"center", {16, 0}}, {"zoom", zoom}});
        for (const Pinned& p : kPinned) {
            if (Tappable(ScreenOf(p.tile))) ExpectWindowInView(p, Where(p.tile, "at the start camera"));
        }
    }
    const engine::Vec2 directions[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const float size : {231.26f, 640.16f}) {
        for (const Pinned& p : kPinned) {
            for (const engine::Vec2 d : directions) {
                ASSERT_TRUE(PanNearEdge(p.tile, d, size)) << Where(p.tile, "finds no place by the edge");
                ExpectWindowInView(p, Where(p.tile, "by the edge"));
            }
        }
    }
}

// Once the confirmation stands at the foot of the screen, every buildable tile on the rim of
// the map can still be brought where a finger reaches it, and a tap there lays its frame.
TEST_P(WindowShapesSim, EveryBuildableTileAtTheMapsEdgesCanBePannedClearOfTheConfirmationAndMarked) {
    Set("money", 1e30);
    for (int n = 0; n < 8; ++n) {
        Press("MapUnlockSystem.UnlockArea." + std::to_string(n));
        Frames(30);
        Press("MapUnlockSystem.mapPanel2.UnlockAreaByMoney");
        Frames(30);
    }
    Press("MapUnlockSystem.UnlockSpecialArea");
    Frames(30);
    Press("MapUnlockSystem.specialMPanel2.UnlockSpecialAreaConfirmed");
    Frames(30);
    std::map<int32_t, std::pair<int32_t, int32_t>> rows, columns;
    const Json map = Map();
    for (const Json& j : map["free"]) {
        const Tile t{j[0].get<int32_t>(), j[1].get<int32_t>()};
        auto widen = [](auto& line, int32_t key, int32_t v) {
            auto [it, added] = line.try_emplace(key, v, v);
            it->second = {std::min(it->second.first, v), std::max(it->second.second, v)};
        };
        widen(rows, t.y, t.x);
        widen(columns, t.x, t.y);
    }
    std::set<Tile> rim;
    for (const auto& [y, xs] : rows) rim.insert({{xs.first, y}, {xs.second, y}});
    for (const auto& [x, ys] : columns) rim.insert({{x, ys.first}, {x, ys.second}});
    ASSERT_GT(rim.size(), 100u);

    Press("GUI.BuildMode");
    Press("BuildGUI.ChooseBuilding.0");
    Frames(20);
    LookAt(1, 1);
    Tap(1, 1);
    Frames(30);
    ASSERT_TRUE(Text("BuildingSystem.confirmBuildPanel")["visible"].get<bool>());
    const game::FramesDict& frames = game::BuildingSystem::Instance->framesDict;
    for (const Tile t : rim) {
        LookAt(t.x, t.y);
        const std::string where = Where(t, "looked at");
        if (!Tappable(ScreenOf(t))) {
            const engine::Graphic* over = ui().HitTest(ScreenOf(t));
            ADD_FAILURE() << where << ": out of reach, " << (over ? "under " + over->gameObject().name() : "off the screen");
            continue;
        }
        Tap(t.x, t.y);
        EXPECT_TRUE(frames.Contains(t)) << where << ": the tap marked nothing";
    }
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, WindowShapesSim,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 1920}, Shape{1280, 720}, Shape{1920, 1080},
                                           Shape{360, 640}),
                         ShapeName);

}  // namespace
