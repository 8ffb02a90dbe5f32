// Tests of the tile geometry: both world-to-tile conversions, centres, extent, indices, buildable list.
#include "game/map/Grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace game {

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must stay in the
// namespace of Tile and GridIndex. Inside the unnamed namespace below they would not be found, and
// a failure would not show the coordinates in this form.
void PrintTo(const Tile& t, std::ostream* os) { *os << "(" << t.x << ", " << t.y << ")"; }
void PrintTo(const GridIndex& g, std::ostream* os) { *os << "[" << g.i << ", " << g.j << "]"; }

namespace {

// One coordinate and the tile it belongs to. The rule has the same form on both axes, so one table
// serves X and Y.
struct AxisCase {
    float world;
    int32_t tile;
};

// Borders belong to the tile to the right / above; negative tiles work the same way.
const AxisCase kAxisCases[] = {
    {32.0f, 2},     {0.0f, 1},       {-0.01f, 0},      {-32.0f, 0},    {-32.01f, -1},
    {16.0f, 1},     {31.99f, 1},     {-16.0f, 0},      {-48.0f, -1},   {-1937.0f, -60},
    {-1920.0f, -59}, {-1920.01f, -60}, {-1952.0f, -60}, {-1952.01f, -61}, {1887.0f, 59},
    {1887.99f, 59}, {1888.0f, 60},   {1872.0f, 59},
};

TEST(GridTest, TileAtFollowsFloorRuleOnBothAxes) {
    for (const AxisCase& c : kAxisCases) {
        EXPECT_EQ(Grid::TileAt({c.world, 5.0f}).x, c.tile) << "x = " << c.world;
        EXPECT_EQ(Grid::TileAt({5.0f, c.world}).y, c.tile) << "y = " << c.world;
    }
}

// The game also reaches the tile through the centre of the containing tile; both must agree.
TEST(GridTest, TwoStepConversionThroughCentreAgrees) {
    for (const AxisCase& c : kAxisCases) {
        // For -32.01 the containing tile is -1 with its centre at -48, and (-48 + 16) / 32 is -1
        // again. Going through the centre matters, because TileOfStanding gives reliable answers
        // only for points on a tile centre.
        const engine::Vec2 centre = Grid::CentreOfTileAt({c.world, c.world});
        EXPECT_EQ(Grid::TileOfStanding(centre), (Tile{c.tile, c.tile})) << "w = " << c.world;
    }
}

TEST(GridTest, CornerTilesOfTheMap) {
    EXPECT_EQ(Grid::TileAt({-1937.0f, 1887.0f}), (Tile{-60, 59}));
    // A centre lies at 32 * tile - 16: for -60 that is -1920 - 16 = -1936, for 59 it is 1888 - 16
    // = 1872. Tile 0 is an ordinary tile left of and below the origin, with its centre at -16.
    EXPECT_EQ(Grid::Centre({-60, -60}), (engine::Vec3{-1936.0f, -1936.0f, 0.0f}));
    EXPECT_EQ(Grid::Centre({59, 59}), (engine::Vec3{1872.0f, 1872.0f, 0.0f}));
    EXPECT_EQ(Grid::Centre({1, 1}), (engine::Vec3{16.0f, 16.0f, 0.0f}));
    EXPECT_EQ(Grid::Centre({0, 0}), (engine::Vec3{-16.0f, -16.0f, 0.0f}));
}

TEST(GridTest, TileOfStandingTruncatesTowardZero) {
    struct Case {
        float position;
        int32_t tile;
    };
    // The expected value is (position + 16) / 32 cut toward zero. So -47.9 gives -31.9 / 32, which
    // becomes 0, while -48.9 gives -32.9 / 32, which becomes -1. Replacing the cut by a floor
    // would change the off-centre results.
    const Case cases[] = {
        {-48.0f, -1}, {-16.0f, 0}, {16.0f, 1}, {48.0f, 2}, {-1936.0f, -60}, {1872.0f, 59},
        {-40.0f, 0},  // off-centre: (-40 + 16) / 32 truncates to 0, not -1
        {-47.9f, 0}, {-48.9f, -1}, {15.5f, 0}, {16.9f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Grid::TileOfStanding({c.position, c.position}), (Tile{c.tile, c.tile}))
            << "p = " << c.position;
    }
}

TEST(GridTest, EveryTileCentreGivesBackItsTile) {
    for (int32_t x = Grid::kMinTile; x <= Grid::kMaxTile; ++x) {
        // As x runs from -60 to 59, y runs from 59 to -60, so one loop covers the full range of
        // both axes. The two are never equal, so swapped axes would be noticed.
        const Tile t{x, -x - 1};
        const engine::Vec3 c = Grid::Centre(t);
        ASSERT_EQ(Grid::TileOfStanding(c.xy()), t);
        ASSERT_EQ(Grid::TileAt(c.xy()), t);
    }
}

TEST(GridTest, WildPositionsLandOutsideTheMap) {
    // Converting a float that does not fit into an integer is undefined in C++, and NaN fails
    // every ordered comparison. Both conversions must therefore still yield some tile that InMap
    // refuses; which one is left open.
    const float wild[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(), 3e30f, -3e30f};
    for (float w : wild) {
        EXPECT_FALSE(Grid::InMap(Grid::TileAt({w, w}))) << w;
        EXPECT_FALSE(Grid::InMap(Grid::TileOfStanding({w, w}))) << w;
    }
}

TEST(GridTest, ExtentAndIndices) {
    EXPECT_TRUE(Grid::InMap({-60, -60}));
    EXPECT_TRUE(Grid::InMap({59, 59}));
    EXPECT_FALSE(Grid::InMap({-61, 0}));
    EXPECT_FALSE(Grid::InMap({0, 60}));
    // Indices are the tile plus 60 on each axis, so -60..59 becomes 0..119. TileOf takes the 60
    // off again: 119 gives 59 and 0 gives -60.
    EXPECT_EQ(Grid::IndexOf({-60, 59}), (GridIndex{0, 119}));
    EXPECT_EQ(Grid::IndexOf({0, 0}), (GridIndex{60, 60}));
    EXPECT_EQ(Grid::TileOf({119, 0}), (Tile{59, -60}));
}

TEST(GridTest, BuildableListKeepsOrderAndHoldsEachTileOnce) {
    Grid grid;
    grid.Append({3, -2});
    grid.Append({-60, 59});
    grid.Append({3, -2});    // an obstacle cleared again after a restart
    grid.Append({60, 0});    // outside the map: never buildable
    // Of four calls two leave an entry: the repeated tile keeps its first place and the tile at X
    // = 60 is dropped.
    ASSERT_EQ(grid.map().size(), 2u);
    EXPECT_EQ(grid.map()[0], (Tile{3, -2}));
    EXPECT_EQ(grid.map()[1], (Tile{-60, 59}));
    EXPECT_TRUE(grid.Contains({-60, 59}));
    EXPECT_FALSE(grid.Contains({60, 0}));
    // This is the first tile with its axes swapped, so a lookup that mixes up X and Y would fail
    // here.
    EXPECT_FALSE(grid.Contains({-2, 3}));
}

}  // namespace
}  // namespace game
