// Picking: the collider under a point on a full 120 x 120 tile map, ties, rays, moves.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

// Tiles of 32 units, tile (X, Y) centred on (32X - 16, 32Y - 16), X and Y from -60 to 59.
struct TileMap : ::testing::Test {
    Engine engine;
    // Must stay declared after engine: members are initialised in declaration order, and this
    // reference is taken from the engine.
    Physics2D& physics = *engine.services().physics;

    static GameObject* TileAt(Collider2D* c) { return c ? &c->gameObject() : nullptr; }

    void SetUp() override {
        engine.Batch([&] {
            for (int x = -60; x < 60; ++x) {
                for (int y = -60; y < 60; ++y) {
                    // The name holds the tile's indices, so a test can tell from a hit's name
                    // which tile was found.
                    GameObject& g = engine.CreateObject(std::to_string(x) + "," + std::to_string(y));
                    // Tile (0, 0) is centred on -16 and covers -32 to 0 on each axis; tile (1, 1)
                    // covers 0 to 32.
                    g.transform().SetPosition({32.0f * x - 16, 32.0f * y - 16, 0});
                    g.AddComponent<BoxCollider2D>()->size = {32, 32};
                }
            }
        });
    }
};

}  // namespace

TEST_F(TileMap, PointsOnTileBordersBelongToTheTileRightAndAbove) {
    ASSERT_EQ(physics.size(), 14400u);
    // A tile owns its left and lower edges but not its right and upper ones. So x = 32 falls in
    // tile 2, which covers 32 to 64, and -1920 falls in tile -59 (centre -1904), not in -60, which
    // ends there.
    struct Case {
        Vec2 point;
        const char* tile;
    } cases[] = {{{-16, -16}, "0,0"}, {{0, 0}, "1,1"},     {{-0.001f, 0}, "0,1"}, {{31.999f, 31.999f}, "1,1"},
                 {{32, 0}, "2,1"},    {{-1920, -1920}, "-59,-59"}, {{1887.9f, 1887.9f}, "59,59"}};
    for (const auto& c : cases) {
        Collider2D* hit = physics.OverlapPoint(c.point);
        ASSERT_NE(hit, nullptr) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit->gameObject().name(), c.tile) << c.point.x << "," << c.point.y;
    }
    // Tile 59 ends at 1888 and doesn't own that edge, and no tile 60 exists to take it.
    EXPECT_EQ(physics.OverlapPoint({1888, 0}), nullptr) << "beyond the last tile";
}

TEST_F(TileMap, ZeroDirectionRayIsAPointQuery) {
    // Tile 4 covers 96 to 128 on each axis, so the start is already inside "4,4" and the distance
    // is 0.
    const RaycastHit2D hit = physics.Raycast({100, 100}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "4,4");
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(TileMap, LaterEnabledColliderWinsATie) {
    GameObject& dragon = engine.CreateObject("Dragon");
    dragon.transform().SetPosition({-16, -16, -1});
    // The circle shares its centre with tile "0,0" and reaches up to y = 4. The point (-16, 10) is
    // 26 units from the centre, so only the tile there is hit.
    dragon.AddComponent<CircleCollider2D>()->radius = 20;
    EXPECT_EQ(physics.OverlapPoint({-16, -16})->gameObject().name(), "Dragon");
    EXPECT_EQ(physics.OverlapPoint({-16, 10})->gameObject().name(), "0,1") << "outside the circle";
    // Deactivating the object must take its collider out of the queries, which uncovers the tile
    // again.
    dragon.SetActive(false);
    EXPECT_EQ(physics.OverlapPoint({-16, -16})->gameObject().name(), "0,0");
}

TEST_F(TileMap, DestroyedTileIsNotFound) {
    GameObject* g = engine.Find("0,0");
    ASSERT_NE(g, nullptr);
    engine.Destroy(*g);
    // The checks wait until a frame has run after Destroy; g must not be used from here on.
    engine.RunFrame();
    EXPECT_EQ(physics.OverlapPoint({-16, -16}), nullptr);
    EXPECT_EQ(physics.size(), 14399u);
}

TEST(Physics2D, RayFindsTheNearestColliderAlongItsDirection) {
    Engine engine;
    Physics2D& physics = *engine.services().physics;
    auto box = [&](const char* name, Vec3 at) {
        GameObject& g = engine.CreateObject(name);
        g.transform().SetPosition(at);
        g.AddComponent<BoxCollider2D>()->size = {10, 10};
    };
    // The farther box is added first, so a ray that returned the first box added would fail the
    // test.
    box("far", {500, 0, 0});
    box("near", {200, 0, 0});
    box("behind", {-100, 0, 0});
    const RaycastHit2D hit = physics.Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    // The distance is to the box's near face: centre 200 less half the width, 5.
    EXPECT_FLOAT_EQ(hit.distance, 195);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 100)) << "beyond the max distance";
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 1}));
    // The direction is not of unit length. Start plus direction is (-100, 0), the centre of
    // "behind".
    const RaycastHit2D diag = physics.Raycast({-300, -300}, {200, 300});
    ASSERT_TRUE(diag);
    EXPECT_EQ(diag.collider->gameObject().name(), "behind");
}

TEST(Physics2D, CollidersArePlacedWhereTheyStandAtTheFirstQuery) {
    Engine engine;
    Physics2D& physics = *engine.services().physics;
    GameObject& g = engine.CreateObject("Moved after enable");
    g.AddComponent<BoxCollider2D>()->size = {10, 10};
    // The box is enabled at the origin and moved before any query, without SetMoving, so its place
    // must not be fixed when it is added.
    g.transform().SetPosition({1000, 1000, 0});
    EXPECT_NE(physics.OverlapPoint({1000, 1000}), nullptr);

    GameObject& ship = engine.CreateObject("Ship");
    auto* c = ship.AddComponent<BoxCollider2D>();
    c->size = {10, 10};
    // Unlike the box above, this one changes place between queries, and each query must find it at
    // its new position.
    c->SetMoving(true);
    for (float x : {0.0f, 300.0f, -700.0f}) {
        ship.transform().SetPosition({x, 0, 0});
        ASSERT_NE(physics.OverlapPoint({x, 0}), nullptr) << x;
        EXPECT_EQ(physics.OverlapPoint({x, 0})->gameObject().name(), "Ship");
    }
}
