// Tests of the map loader: the shipped map, a small valid map, and that map broken one fault at a time.
#include "game/map/MapData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

const std::string kShippedMap = std::string(VOLTMERE_ASSETS_DIR) + "/map/voltmere.json";
const std::string kDataDir = std::string(VOLTMERE_TEST_DATA_DIR) + "/map/";

// Reads the file anew on each call and returns the document by value, so a caller may damage its
// copy freely. If the file cannot be opened the text stays empty and Json::parse throws, which
// fails the calling test.
Json SmallMap() {
    std::ifstream in(kDataDir + "small.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Writes one character of a grid layer; rows run from Y = 59 down, columns from X = -60.
void SetCell(Json& doc, const char* layer, Tile t, char c) {
    // Row 0 holds Y = 59, so (-60, -60) is row 119, column 0. Neither index is checked: the tile
    // must lie in the map and the row must still have its full length. The row is copied out,
    // changed and stored back.
    std::string row = doc[layer][std::size_t(Grid::kMaxTile - t.y)].get<std::string>();
    row[std::size_t(t.x - Grid::kMinTile)] = c;
    doc[layer][std::size_t(Grid::kMaxTile - t.y)] = row;
}

// Writes the document out as text and sends it through the real parser, so syntax and content
// checks both run. The name passed in becomes the prefix of each message, and "(loaded)" stands
// for no fault at all.
std::string FaultOf(const Json& doc) {
    std::string error;
    const std::optional<MapData> map = MapData::Parse(doc.dump(), "small.json", error);
    return map ? std::string("(loaded)") : error;
}

// The ASSERT must come before any use of the map: on a failure the optional is empty, and reading
// through it would be undefined. A successful load must also leave the error text empty.
TEST(MapDataTest, ShippedMapLoads) {
    std::string error;
    const std::optional<MapData> map = MapData::Load(kShippedMap, error);
    ASSERT_TRUE(map) << error;
    EXPECT_TRUE(error.empty());
    for (const MapArea& area : map->areas()) EXPECT_FALSE(area.tiles.empty()) << "area " << area.area;
    EXPECT_FALSE(map->obstacles().empty());
}

// The starting buildable tiles must all be in view at the close zoom (half height 231.26) on a
// 9:16 portrait screen, with the camera where the map puts it.
TEST(MapDataTest, ShippedStartFitsTheCloseZoom) {
    std::string error;
    const std::optional<MapData> map = MapData::Load(kShippedMap, error);
    ASSERT_TRUE(map) << error;
    const float halfHeight = 231.26f;
    // The half width is 231.26 * 9 / 16, about 130.08. With half a tile (16) added to the
    // distance, a tile's centre may lie at most about 114 units to the side of the camera and
    // about 215 above or below it.
    const float halfWidth = halfHeight * 9.0f / 16.0f;
    const engine::Vec2 eye = map->camera().start;
    int startTiles = 0;
    for (Tile t : map->buildable()) {
        // Buildable tiles in the numbered areas are passed over; only those of the starting ground
        // must fit the view.
        if (map->RegionOf(t) != MapData::kStartingGround) continue;
        ++startTiles;
        const engine::Vec3 c = Grid::Centre(t);
        EXPECT_LE(std::abs(c.x - eye.x) + Grid::kTileSize / 2, halfWidth) << "tile " << t.x << ", " << t.y;
        EXPECT_LE(std::abs(c.y - eye.y) + Grid::kTileSize / 2, halfHeight) << "tile " << t.x << ", " << t.y;
    }
    // Without a minimum the test would also pass when no tile belongs to the starting ground,
    // since the loop would then check nothing.
    EXPECT_GE(startTiles, 30);
}

// The broken cases below build on these facts: (5, 5) is sea, (-1, 0) is sand, (1, 1) is
// buildable, and the list holds nine buildable tiles. Whoever edits small.json must adjust both
// places.
TEST(MapDataTest, SmallMapContents) {
    std::string error;
    const std::optional<MapData> map = MapData::Load(kDataDir + "small.json", error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->TerrainAt({0, 0}), Terrain::Grass);
    EXPECT_EQ(map->TerrainAt({-1, 0}), Terrain::Sand);
    EXPECT_EQ(map->TerrainAt({5, 5}), Terrain::Sea);
    // X = 60 is one past the last tile. A lookup outside the map answers sea, so callers can ask
    // about neighbours at the edge.
    EXPECT_EQ(map->TerrainAt({60, 0}), Terrain::Sea);
    EXPECT_EQ(map->ObstacleAt({2, 2}), ObstacleKind::Tree);
    EXPECT_EQ(map->ObstacleAt({-20, 30}), ObstacleKind::Mountain);
    EXPECT_EQ(map->RegionOf({1, 1}), MapData::kStartingGround);
    EXPECT_EQ(map->RegionOf({-40, 30}), 0);
    EXPECT_EQ(map->RegionOf({40, 30}), 8);
    EXPECT_EQ(map->RegionOf({-20, -20}), MapData::kNoRegion);
    ASSERT_EQ(map->buildable().size(), 9u);
    EXPECT_EQ(map->buildable().front(), (Tile{0, 2}));
    EXPECT_EQ(map->areas()[3].tiles, (std::vector<Tile>{{-10, 30}}));
    EXPECT_EQ(map->areas()[3].button, (Tile{-10, 30}));
    ASSERT_EQ(map->crossroads().size(), 3u);
    EXPECT_EQ(map->crossroads()[1].position, (engine::Vec2{304.0f, -336.0f}));
    EXPECT_EQ(map->roads()[1].cross2_id, 3);
    EXPECT_EQ(map->ship().currentPoint, 1);
    EXPECT_EQ(map->octopus(), (Tile{5, 5}));
    EXPECT_EQ(map->dragon(), (Tile{-20, -20}));
}

TEST(MapDataTest, LockedAreaTilesAreNotUsable) {
    std::string error;
    const std::optional<MapData> map = MapData::Load(kDataDir + "small.json", error);
    ASSERT_TRUE(map) << error;
    // One entry for each area, indexed by area numbers 0 to 8. The starting ground needs no entry:
    // it is usable while all nine are still 0.
    std::vector<int32_t> unlocked(9, 0);
    EXPECT_TRUE(map->IsUnlocked({1, 1}, unlocked));
    EXPECT_FALSE(map->IsUnlocked({-40, 30}, unlocked));
    unlocked[0] = 1;
    EXPECT_TRUE(map->IsUnlocked({-40, 30}, unlocked));
    unlocked[0] = 2;  // only 1 means unlocked
    EXPECT_FALSE(map->IsUnlocked({-40, 30}, unlocked));
    // (5, 5) is sea and belongs to no area, so no value in the list can make it usable.
    EXPECT_FALSE(map->IsUnlocked({5, 5}, unlocked));
    EXPECT_FALSE(map->IsUnlocked({40, 30}, {}));  // a short list never reads past its end
}

// The edit is applied to a fresh copy of the small map. The fault is only a part of the expected
// message, so the wording around it may change without touching the table.
struct BrokenCase {
    const char* what;
    std::function<void(Json&)> breakIt;
    const char* fault;
};

// Some edits break two rules at once, so the table also fixes which fault is reported. Renumbering
// area 5 to 4 makes 4 a duplicate and leaves 5 missing, and the duplicate must be named; the same
// holds for number 9, which is out of range. Positions in messages count from 0: a tile added to
// the nine buildable ones is buildable[9], and row 3 of a layer is Y = 59 - 3 = 56.
const BrokenCase kBrokenCases[] = {
    {"wrong version", [](Json& d) { d["version"] = 2; }, "has version 2, this game reads version 1"},
    {"unknown field", [](Json& d) { d["colour"] = "blue"; }, "the map has an unknown field \"colour\""},
    {"missing field", [](Json& d) { d.erase("dragon"); }, "the map has no \"dragon\""},
    {"short layer", [](Json& d) { d["terrain"].erase(0); }, "\"terrain\" must be a list of 120 rows"},
    {"short row", [](Json& d) { d["regions"][3] = std::string(119, '.'); },
     "\"regions\" row 3 (Y = 56) has 119 characters, expected 120"},
    {"bad legend", [](Json& d) { SetCell(d, "terrain", {-60, -60}, 'x'); },
     "\"terrain\" has 'x' at (-60, -60); allowed: \".sg\""},
    {"tile out of range", [](Json& d) { d["buildable"][2] = Json::array({60, 0}); },
     "buildable[2] (60, 0) lies outside the map (-60..59)"},
    {"tile not whole", [](Json& d) { d["octopus"] = Json::array({1.5, 0}); }, "octopus X must be a whole number"},
    {"buildable twice", [](Json& d) { d["buildable"].push_back(Json::array({0, 2})); },
     "buildable[9] (0, 2) is listed twice"},
    {"buildable in sea", [](Json& d) { d["buildable"].push_back(Json::array({10, 10})); },
     "buildable[9] (10, 10) is not on grass"},
    {"buildable on sand", [](Json& d) { d["buildable"].push_back(Json::array({-1, 0})); },
     "buildable[9] (-1, 0) is not on grass"},
    {"obstacle on buildable", [](Json& d) { SetCell(d, "obstacles", {1, 1}, 'M'); },
     "(1, 1) has an obstacle on it"},
    {"obstacle on sand", [](Json& d) { SetCell(d, "obstacles", {-1, -1}, 'T'); },
     "obstacle at (-1, -1) must stand on grass"},
    {"region in sea", [](Json& d) { SetCell(d, "regions", {10, 10}, '4'); },
     "tile (10, 10) is sea but belongs to area 4"},
    {"area missing", [](Json& d) { d["areas"].erase(5); }, "area 5 is missing from \"areas\""},
    {"area twice", [](Json& d) { d["areas"][5]["area"] = 4; }, "area 4 is listed twice"},
    {"area out of range", [](Json& d) { d["areas"][5]["area"] = 9; }, "areas[5] has area number 9, expected 0..8"},
    {"area without tiles",
     [](Json& d) {
         // The tile is taken out of both layers, so area 4 loses its only tile and no land without
         // an area stays behind in its place. The area's own entry in "areas" remains, which is
         // what makes the map faulty.
         SetCell(d, "terrain", {0, 30}, '.');
         SetCell(d, "regions", {0, 30}, '.');
     },
     "area 4 has no tiles in \"regions\""},
    {"tile outside cover", [](Json& d) { d["areas"][1]["covers"][0]["min"] = Json::array({-29, 30}); },
     "area 1 tile (-30, 30) lies under none of its covers"},
    {"cover hides other land", [](Json& d) { d["areas"][6]["covers"][0]["max"] = Json::array({40, 31}); },
     "area 6 cover 0 hides (30, 30) of area 7"},
    {"cover upside down", [](Json& d) { d["areas"][0]["covers"][0]["min"] = Json::array({-38, 30}); },
     "area 0 cover 0 has min beyond max"},
    {"no crossroads",
     [](Json& d) {
         // The roads must go as well, because a road that names a missing crossroad is a fault of
         // its own and could be reported instead.
         d["crossroads"] = Json::array();
         d["roads"] = Json::array();
     },
     "the ship needs at least one crossroad"},
    {"crossroad twice", [](Json& d) { d["crossroads"][2]["id"] = 1; }, "crossroad id 1 is used twice"},
    {"crossroad on land", [](Json& d) { d["crossroads"][0]["position"] = Json::array({16.0, 16.0}); },
     "crossroad 1 lies on land at (1, 1)"},
    {"road to nowhere", [](Json& d) { d["roads"][0]["cross2"] = 7; }, "road 1 joins crossroad 7, which does not exist"},
    {"road to itself", [](Json& d) { d["roads"][0]["cross2"] = 1; }, "road 1 joins crossroad 1 to itself"},
    {"road twice", [](Json& d) { d["roads"].push_back({{"id", 3}, {"cross1", 2}, {"cross2", 1}}); },
     "road 3 joins crossroads 2 and 1 a second time"},
    {"road over land", [](Json& d) { d["crossroads"][2]["position"] = Json::array({-336.0, 304.0}); },
     "road 2 runs over land at (1, -1)"},
    {"ship off the routes", [](Json& d) { d["ship"]["currentPoint"] = 9; }, "ship currentPoint 9 is not a crossroad"},
    {"ship not on a road", [](Json& d) { d["ship"]["previousPoint"] = 3; },
     "no road joins the ship's previousPoint 3 to its currentPoint 1"},
    {"unreachable crossroad", [](Json& d) { d["roads"].erase(1); }, "the ship can never reach crossroad 3"},
    {"ship standing still", [](Json& d) { d["ship"]["speed"] = 0; }, "ship speed must be a number above 0"},
    {"octopus ashore", [](Json& d) { d["octopus"] = Json::array({0, 0}); }, "the octopus at (0, 0) must be in the sea"},
    {"dragon on buildable", [](Json& d) { d["dragon"] = Json::array({1, 1}); },
     "the dragon at (1, 1) must stand on land that is neither an obstacle nor buildable"},
    {"dragon swimming", [](Json& d) { d["dragon"] = Json::array({5, 5}); }, "the dragon at (5, 5) must stand on land"},
    {"camera cannot pan", [](Json& d) { d["camera"]["panMax"] = Json::array({-1500.0, 1500.0}); },
     "camera panMin must lie below and left of panMax"},
    {"island out of reach", [](Json& d) { d["camera"]["panMax"] = Json::array({1000.0, 1500.0}); },
     "land at (40, 30) lies beyond the camera's pan bounds"},
    {"camera start outside", [](Json& d) { d["camera"]["start"] = Json::array({1600.0, 0.0}); },
     "camera start lies outside its pan bounds"},
    {"infinite point", [](Json& d) { d["camera"]["start"] = Json::array({1e300, 0.0}); },
     "camera start must be a finite point within the world"},
};

TEST(MapDataTest, EachFaultIsReportedWithTheFileName) {
    // The unbroken map must load first. If it had a fault of its own, the cases below would prove
    // nothing about their edits, so the test stops here.
    ASSERT_EQ(FaultOf(SmallMap()), "(loaded)");
    for (const BrokenCase& c : kBrokenCases) {
        // Parsed anew for each case, so that one edit cannot carry over into the next.
        Json doc = SmallMap();
        c.breakIt(doc);
        const std::string fault = FaultOf(doc);
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the file name without searching the rest.
        EXPECT_EQ(fault.rfind("small.json: ", 0), 0u) << c.what << ": " << fault;
        EXPECT_NE(fault.find(c.fault), std::string::npos)
            << c.what << "\n  expected to contain: " << c.fault << "\n  actual: " << fault;
    }
}

TEST(MapDataTest, BadSyntaxNamesTheLine) {
    std::string error;
    EXPECT_FALSE(MapData::Load(kDataDir + "broken_syntax.json", error));
    EXPECT_NE(error.find("broken_syntax.json: is not valid JSON"), std::string::npos) << error;
    // The number belongs to the contents of broken_syntax.json. Adding or removing lines above the
    // error in that file changes it.
    EXPECT_NE(error.find("line 392"), std::string::npos) << error;
}

TEST(MapDataTest, MissingFileIsReported) {
    std::string error;
    EXPECT_FALSE(MapData::Load(kDataDir + "no_such_map.json", error));
    // The whole message is compared, including the reason in brackets. That is the usual POSIX
    // text for a missing file, so a system that words it differently would fail here.
    EXPECT_EQ(error, kDataDir + "no_such_map.json: cannot be read (No such file or directory)");
}

TEST(MapDataTest, EmptyAndNonObjectTextsAreRefused) {
    // The same string serves both calls. The exact comparison at the end therefore also requires
    // that a new error replaces the old one and is not appended to it.
    std::string error;
    EXPECT_FALSE(MapData::Parse("", "m.json", error));
    EXPECT_NE(error.find("m.json: is not valid JSON"), std::string::npos) << error;
    // This is valid JSON of the wrong kind, so it passes the syntax check and must be refused by
    // the check that the top level is an object.
    EXPECT_FALSE(MapData::Parse("[1, 2]", "m.json", error));
    EXPECT_EQ(error, "m.json: the map must be an object");
}

}  // namespace
}  // namespace game
