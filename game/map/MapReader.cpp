// Turns the text of a map file into MapData, checking the shape and range of every field.
#include "game/map/MapReader.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

// Read compares this with the file's version for equality, so raising it makes the game refuse map
// files that still carry the old number.
constexpr int kVersion = 1;
// Grid layers: one string per row, the top row (Y = 59) first; character c of a row is X = c - 60.
constexpr std::string_view kTerrainLegend = ".sg";  // Terrain order
// The position of a character is the code that ReadLayer stores, and ReadLayers subtracts 2 from
// it to get the region. 'S' is code 1 and becomes -1, the starting ground; '0' is code 2 and
// becomes area 0; '8' is code 10 and becomes area 8. Code 0 is handled apart, since plain
// subtraction is not how '.' is mapped.
constexpr std::string_view kRegionLegend = ".S012345678";
constexpr std::string_view kObstacleLegend = ".TM";  // ObstacleKind order

// Rows count downwards while Y counts upwards, so the row is subtracted. Row 1, column 3 is tile
// (-57, 58).
Tile TileOfCell(std::size_t row, std::size_t column) {
    return {Grid::kMinTile + int32_t(column), Grid::kMaxTile - int32_t(row)};
}

// Only asked after a failed parse, to say where the text went wrong.
class ParseFaultFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string fault;
    // Returning true tells the parser to go on, so the value callbacks let the text run through
    // until the parser meets its first syntax error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Keeps the library's message, which describes the place of the error, and returns false to
    // stop the parse there.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        fault = ex.what();
        return false;
    }
};

}  // namespace

// Only the first fault is kept, so an outer caller that fails in turn cannot replace the more
// precise message from deeper down. It returns false in every case so that the readers can write
// "return Fail(...)".
bool MapReader::Fail(const std::string& fault) {
    if (error_.empty()) error_ = fault;
    return false;
}

// The readers call this before they index an object. The document is const, and operator[] on a
// const JSON object does not insert a missing key but requires it to be there. A new field in the
// file format must therefore be added to the key list as well as to the code that reads it.
bool MapReader::CheckKeys(const Json& object, const std::string& where, std::initializer_list<const char*> keys) {
    if (!object.is_object()) return Fail(where + " must be an object");
    for (const char* key : keys) {
        if (!object.contains(key)) return Fail(fmt::format("{} has no \"{}\"", where, key));
    }
    // Unknown fields are faults too, so a misspelt or leftover key is reported by name and not
    // silently ignored.
    for (const auto& item : object.items()) {
        bool known = false;
        for (const char* key : keys) known = known || item.key() == key;
        if (!known) return Fail(fmt::format("{} has an unknown field \"{}\"", where, item.key()));
    }
    return true;
}

// Only numbers written as integers pass: 5 is accepted, 5.0 is a floating-point value in JSON
// terms and is refused. out is written only on success.
bool MapReader::ReadInt(const Json& value, const std::string& where, int32_t& out) {
    if (!value.is_number_integer()) return Fail(where + " must be a whole number");
    const int64_t v = value.get<int64_t>();
    // The last test catches unsigned values too large for int64_t. 18446744073709551615 would turn
    // into -1 in v and pass the first two comparisons.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max() ||
        (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))) {
        return Fail(where + " is out of range");
    }
    out = int32_t(v);
    return true;
}

// On failure out may already hold one or both coordinates, so callers must drop it. A tile that
// passes is inside the map, and can be used with Grid::FlatIndex without a further check.
bool MapReader::ReadTile(const Json& value, const std::string& where, Tile& out) {
    if (!value.is_array() || value.size() != 2) return Fail(where + " must be a tile [X, Y]");
    if (!ReadInt(value[0], where + " X", out.x) || !ReadInt(value[1], where + " Y", out.y)) return false;
    if (!Grid::InMap(out)) {
        return Fail(fmt::format("{} ({}, {}) lies outside the map ({}..{})", where, out.x, out.y, Grid::kMinTile,
                                Grid::kMaxTile));
    }
    return true;
}

bool MapReader::ReadPoint(const Json& value, const std::string& where, engine::Vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return Fail(where + " must be a point [x, y] in world units");
    }
    // The values are examined as doubles before they are narrowed, so a number too large for the
    // limit is refused before it could lose its meaning as a float.
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    constexpr double limit = 1e6;  // far beyond the map, still exact as float tile maths
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > limit || std::abs(y) > limit) {
        return Fail(where + " must be a finite point within the world");
    }
    out = {float(x), float(y)};
    return true;
}

// Rows are read in file order, but out is filled by Grid::FlatIndex, so the result can be indexed
// like the layers of MapData. Each entry is the character's position in the legend.
bool MapReader::ReadLayer(const Json& doc, const char* key, std::string_view legend, std::vector<uint8_t>& out) {
    const Json& rows = doc[key];
    if (!rows.is_array() || rows.size() != std::size_t(Grid::kSize)) {
        return Fail(fmt::format("\"{}\" must be a list of {} rows", key, Grid::kSize));
    }
    out.assign(std::size_t(Grid::kSize * Grid::kSize), 0);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // The row's Y goes into the messages beside the row index, because a designer thinks in
        // tiles while the file is counted from the top.
        const int32_t y = TileOfCell(row, 0).y;
        if (!rows[row].is_string()) return Fail(fmt::format("\"{}\" row {} (Y = {}) must be a string", key, row, y));
        const std::string& line = rows[row].get_ref<const std::string&>();
        // The length must match exactly before the cells are placed, since a longer row would give
        // tiles beyond the right edge of the map. The length is in bytes, so a character outside
        // ASCII counts more than once.
        if (line.size() != std::size_t(Grid::kSize)) {
            return Fail(fmt::format("\"{}\" row {} (Y = {}) has {} characters, expected {}", key, row, y,
                                    line.size(), Grid::kSize));
        }
        for (std::size_t column = 0; column < line.size(); ++column) {
            const std::size_t code = legend.find(line[column]);
            if (code == std::string_view::npos) {
                const Tile t = TileOfCell(row, column);
                return Fail(fmt::format("\"{}\" has '{}' at ({}, {}); allowed: \"{}\"", key, line[column], t.x,
                                        t.y, legend));
            }
            out[Grid::FlatIndex(TileOfCell(row, column))] = uint8_t(code);
        }
    }
    return true;
}

// All three layers are parsed before the map is touched. The casts below rely on each legend
// having the same order as its enum: 's' is code 1 and becomes Terrain::Sand.
bool MapReader::ReadLayers(const Json& doc, MapData& map) {
    std::vector<uint8_t> terrain, region, obstacle;
    if (!ReadLayer(doc, "terrain", kTerrainLegend, terrain) || !ReadLayer(doc, "regions", kRegionLegend, region) ||
        !ReadLayer(doc, "obstacles", kObstacleLegend, obstacle)) {
        return false;
    }
    // Walking the cells in file order, not by flat index, is what gives obstacles_ and each area's
    // tiles their top-row-first order.
    for (std::size_t row = 0; row < std::size_t(Grid::kSize); ++row) {
        for (std::size_t column = 0; column < std::size_t(Grid::kSize); ++column) {
            const Tile t = TileOfCell(row, column);
            const std::size_t at = Grid::FlatIndex(t);
            map.terrain_[at] = Terrain(terrain[at]);
            // '.' is no region, 'S' the starting ground, then the areas 0..8.
            map.region_[at] = int8_t(region[at] == 0 ? MapData::kNoRegion : int(region[at]) - 2);
            map.obstacle_[at] = ObstacleKind(obstacle[at]);
            if (map.obstacle_[at] != ObstacleKind::None) map.obstacles_.push_back({t, map.obstacle_[at]});
            // The starting ground (-1) and unowned tiles (-2) are skipped here, which also keeps
            // the index within areas 0 to 8.
            if (map.region_[at] >= 0) map.areas_[std::size_t(map.region_[at])].tiles.push_back(t);
        }
    }
    return true;
}

// Checks only that the entries are tiles within the map. Duplicates, terrain and obstacles are
// judged later by MapRules::BuildableFault.
bool MapReader::ReadBuildable(const Json& doc, MapData& map) {
    const Json& list = doc["buildable"];
    if (!list.is_array()) return Fail("\"buildable\" must be a list of tiles");
    for (std::size_t n = 0; n < list.size(); ++n) {
        Tile t;
        if (!ReadTile(list[n], fmt::format("buildable[{}]", n), t)) return false;
        map.buildable_.push_back(t);
    }
    return true;
}

// seen is shared by all calls from ReadAreas and records which numbers have turned up, so
// duplicates are caught here and gaps can be found there.
bool MapReader::ReadArea(const Json& value, const std::string& where, MapData& map, std::array<bool, 9>& seen) {
    if (!CheckKeys(value, where, {"area", "name", "covers", "button"})) return false;
    int32_t number = 0;
    if (!ReadInt(value["area"], where + " area", number)) return false;
    // The number becomes an index into seen and map.areas_, so its range must be settled first.
    if (number < 0 || number >= MapData::kAreaCount) {
        return Fail(fmt::format("{} has area number {}, expected 0..{}", where, number, MapData::kAreaCount - 1));
    }
    if (seen[std::size_t(number)]) return Fail(fmt::format("area {} is listed twice", number));
    seen[std::size_t(number)] = true;
    // The area is filled in place by its number, so the file may list areas in any order. Its
    // tiles were already collected by ReadLayers, so the entry must not be replaced by a fresh
    // MapArea.
    MapArea& area = map.areas_[std::size_t(number)];
    area.area = number;
    if (!value["name"].is_string()) return Fail(where + " name must be a string");
    area.name = value["name"].get<std::string>();
    const Json& covers = value["covers"];
    if (!covers.is_array() || covers.empty()) return Fail(fmt::format("area {} needs at least one cover", number));
    for (std::size_t n = 0; n < covers.size(); ++n) {
        const std::string at = fmt::format("area {} cover {}", number, n);
        TileRect rect;
        // The chain stops at the first failure, so "min" and "max" are looked up only after
        // CheckKeys has found them.
        if (!CheckKeys(covers[n], at, {"min", "max"}) || !ReadTile(covers[n]["min"], at + " min", rect.min) ||
            !ReadTile(covers[n]["max"], at + " max", rect.max)) {
            return false;
        }
        // Equal corners are allowed, because both ends are inclusive: min (4, 7) with max (4, 7)
        // covers exactly one tile.
        if (rect.min.x > rect.max.x || rect.min.y > rect.max.y) return Fail(at + " has min beyond max");
        area.covers.push_back(rect);
    }
    return ReadTile(value["button"], fmt::format("area {} button", number), area.button);
}

bool MapReader::ReadAreas(const Json& doc, MapData& map) {
    const Json& list = doc["areas"];
    if (!list.is_array()) return Fail("\"areas\" must be a list");
    std::array<bool, 9> seen{};
    for (std::size_t n = 0; n < list.size(); ++n) {
        if (!ReadArea(list[n], fmt::format("areas[{}]", n), map, seen)) return false;
    }
    // Range and duplicates have been checked by now, so a number not seen is truly absent. The
    // lowest missing one is reported.
    for (int32_t n = 0; n < MapData::kAreaCount; ++n) {
        if (!seen[std::size_t(n)]) return Fail(fmt::format("area {} is missing from \"areas\"", n));
    }
    return true;
}

// Ids are taken as they come. Whether they are unique, and whether each road's ends exist, is left
// to CrossroadFault and RoadFault in MapRules, so the order of entries does not matter.
bool MapReader::ReadRoutes(const Json& doc, MapData& map) {
    const Json& crossroads = doc["crossroads"];
    const Json& roads = doc["roads"];
    if (!crossroads.is_array()) return Fail("\"crossroads\" must be a list");
    if (!roads.is_array()) return Fail("\"roads\" must be a list");
    for (std::size_t n = 0; n < crossroads.size(); ++n) {
        const std::string at = fmt::format("crossroads[{}]", n);
        MapCrossroad c;
        if (!CheckKeys(crossroads[n], at, {"id", "position"}) || !ReadInt(crossroads[n]["id"], at + " id", c.cross_id) ||
            !ReadPoint(crossroads[n]["position"], at + " position", c.position)) {
            return false;
        }
        map.crossroads_.push_back(c);
    }
    for (std::size_t n = 0; n < roads.size(); ++n) {
        const std::string at = fmt::format("roads[{}]", n);
        MapRoad r;
        if (!CheckKeys(roads[n], at, {"id", "cross1", "cross2"}) || !ReadInt(roads[n]["id"], at + " id", r.road_id) ||
            !ReadInt(roads[n]["cross1"], at + " cross1", r.cross1_id) ||
            !ReadInt(roads[n]["cross2"], at + " cross2", r.cross2_id)) {
            return false;
        }
        map.roads_.push_back(r);
    }
    return true;
}

// The two points are only read as numbers here; MapRules::ShipFault checks that they are
// crossroads joined by a road.
bool MapReader::ReadShip(const Json& doc, MapData& map) {
    const Json& ship = doc["ship"];
    if (!CheckKeys(ship, "\"ship\"", {"currentPoint", "previousPoint", "speed"}) ||
        !ReadInt(ship["currentPoint"], "ship currentPoint", map.ship_.currentPoint) ||
        !ReadInt(ship["previousPoint"], "ship previousPoint", map.ship_.previousPoint)) {
        return false;
    }
    const Json& speed = ship["speed"];
    // The type test must come first, because get<double> throws on a value that is not a number.
    // Integers are accepted as well as fractions, up to and including 10000.
    if (!speed.is_number() || !std::isfinite(speed.get<double>()) || speed.get<double>() <= 0 ||
        speed.get<double>() > 10000) {
        return Fail("ship speed must be a number above 0 (world units per second)");
    }
    map.ship_.speed = speed.get<float>();
    return true;
}

// Reads three points and nothing more; how they must lie to one another and to the land is checked
// by MapRules::CameraFault.
bool MapReader::ReadCamera(const Json& doc, MapData& map) {
    const Json& camera = doc["camera"];
    return CheckKeys(camera, "\"camera\"", {"start", "panMin", "panMax"}) &&
           ReadPoint(camera["start"], "camera start", map.camera_.start) &&
           ReadPoint(camera["panMin"], "camera panMin", map.camera_.panMin) &&
           ReadPoint(camera["panMax"], "camera panMax", map.camera_.panMax);
}

// The error is cleared first so that one reader can be used again. Whenever nothing is returned,
// Fail has set a message, and MapData::Parse relies on that to tell failure from success.
std::optional<MapData> MapReader::Read(std::string_view text) {
    error_.clear();
    // The last argument turns exceptions off, so broken text gives a discarded value with no
    // explanation. The text is then parsed a second time with ParseFaultFinder just to obtain the
    // message.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        ParseFaultFinder finder;
        Json::sax_parse(text, &finder);
        Fail("is not valid JSON: " + finder.fault);
        return std::nullopt;
    }
    if (!CheckKeys(doc, "the map", {"version", "terrain", "regions", "obstacles", "buildable", "areas", "crossroads",
                                    "roads", "ship", "octopus", "dragon", "camera"})) {
        return std::nullopt;
    }
    if (!doc["version"].is_number_integer() || doc["version"].get<int64_t>() != kVersion) {
        Fail(fmt::format("has version {}, this game reads version {}", doc["version"].dump(), kVersion));
        return std::nullopt;
    }
    MapData map;
    // The readers fill one map step by step and the first failure abandons it, so a partly filled
    // map never leaves this method. Their order also decides which fault is reported when a file
    // has several.
    if (!ReadLayers(doc, map) || !ReadBuildable(doc, map) || !ReadAreas(doc, map) || !ReadRoutes(doc, map) ||
        !ReadShip(doc, map) || !ReadTile(doc["octopus"], "octopus", map.octopus_) ||
        !ReadTile(doc["dragon"], "dragon", map.dragon_) || !ReadCamera(doc, map)) {
        return std::nullopt;
    }
    return map;
}

}  // namespace game
