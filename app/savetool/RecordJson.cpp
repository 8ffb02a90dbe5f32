// Layout record to and from JSON for the save tool.
#include "app/savetool/RecordJson.h"

#include <cmath>
#include <limits>

#include "game/persistence/NumberText.h"

namespace app {

namespace {

using persistence::BuildingSerializable;
using persistence::NewPlayerData;
using persistence::ObstacleGrid;

// A lifetime JSON cannot hold as a number (infinite, not a number) goes as its number text.
nlohmann::json Lifetime(double value) {
    // The JSON library writes a non-finite number as null, which LifetimeOf would refuse on the
    // way back; as a string it can be read again.
    if (std::isfinite(value)) return value;
    return persistence::FormatNumberText(value);
}

// Writes the array on one line without spaces: 1, 2, 3 gives [1,2,3]. With a count of 0 it gives
// [] and does not touch `values`, so an empty vector's data() is fine.
std::string Ints(const int32_t* values, size_t count) {
    std::string out = "[";
    for (size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    return out + "]";
}

bool Int32Of(const nlohmann::json& j, const std::string& where, int32_t& out, std::string& error) {
    // An unsigned number above the signed range must not wrap round to a small one.
    const bool tooBig = j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max());
    // The order matters: tooBig is tested before any signed read, as 18446744073709551615 read as
    // int64_t is -1 and would pass the range test. is_number_integer turns away fractions, strings
    // and booleans, and also 3.0, which JSON parsing keeps as a floating-point number.
    if (!j.is_number_integer() || tooBig || j.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        j.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        error = where + " is not a 32-bit integer";
        return false;
    }
    out = int32_t(j.get<int64_t>());
    return true;
}

bool IntArray(const nlohmann::json& j, const std::string& where, std::vector<int32_t>& out, std::string& error) {
    if (!j.is_array()) {
        error = where + " is not an array";
        return false;
    }
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        // The index goes into the name, so a fault reads like "unlockedTechs[2] is not a 32-bit
        // integer". On failure `out` is left partly filled; callers drop it.
        if (!Int32Of(j[i], where + "[" + std::to_string(i) + "]", out[i], error)) return false;
    }
    return true;
}

bool LifetimeOf(const nlohmann::json& j, const std::string& where, double& out, std::string& error) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    // Takes back the text form that Lifetime writes. A string the number parser refuses falls
    // through to the same error as any other type.
    if (j.is_string()) {
        if (const auto named = persistence::TryParseNumberText(j.get<std::string>())) {
            out = *named;
            return true;
        }
    }
    error = where + " is not a number";
    return false;
}

bool BuildingOf(const nlohmann::json& j, const std::string& where, BuildingSerializable& b, std::string& error) {
    if (!j.is_object()) {
        error = where + " is not an object";
        return false;
    }
    // Presence is checked first because operator[] on a const JSON object must not be given a
    // missing key. Fields beyond these four are ignored.
    for (const char* field : {"buildingType", "lifetime", "x", "y"}) {
        if (!j.contains(field)) {
            error = where + " has no \"" + field + "\"";
            return false;
        }
    }
    return Int32Of(j["buildingType"], where + ".buildingType", b.buildingType, error) &&
           LifetimeOf(j["lifetime"], where + ".lifetime", b.lifetime, error) &&
           Int32Of(j["x"], where + ".x", b.x, error) && Int32Of(j["y"], where + ".y", b.y, error);
}

// Null is a valid record without a grid, which is different from a missing key; RecordFromJson
// refuses that earlier. Otherwise the grid must be complete, with kSize rows of kSize entries,
// since no short row is padded.
bool GridOf(const nlohmann::json& j, std::optional<ObstacleGrid>& out, std::string& error) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_array() || j.size() != size_t(ObstacleGrid::kSize)) {
        error = "obstaclesPositions must be null or 120 rows";
        return false;
    }
    out.emplace();
    for (int i = 0; i < ObstacleGrid::kSize; ++i) {
        const std::string where = "obstaclesPositions[" + std::to_string(i) + "]";
        std::vector<int32_t> row;
        if (!IntArray(j[size_t(i)], where, row, error)) return false;
        if (row.size() != size_t(ObstacleGrid::kSize)) {
            error = where + " has " + std::to_string(row.size()) + " entries, not 120";
            return false;
        }
        for (int k = 0; k < ObstacleGrid::kSize; ++k) out->Set(i, k, row[size_t(k)]);
    }
    return true;
}

}  // namespace

// Lays the text out by hand, because the library's own indenting would put each grid number on a
// line of its own. The keys and value forms must stay those RecordFromJson asks for, so that
// decoded text can be edited and encoded again.
std::string RecordToJsonText(const NewPlayerData& record) {
    std::string out = "{\n  \"buildingsSerializable\": [";
    for (size_t i = 0; i < record.buildingsSerializable.size(); ++i) {
        const BuildingSerializable& b = record.buildingsSerializable[i];
        const nlohmann::json entry = {
            {"buildingType", b.buildingType}, {"lifetime", Lifetime(b.lifetime)}, {"x", b.x}, {"y", b.y}};
        // The comma goes before each entry but the first, so there is no trailing one, which JSON
        // forbids. With no buildings the list closes at once as [].
        out += (i ? ",\n    " : "\n    ") + entry.dump();
    }
    out += record.buildingsSerializable.empty() ? "],\n" : "\n  ],\n";
    out += "  \"unlockedTechs\": " + Ints(record.unlockedTechs.data(), record.unlockedTechs.size()) + ",\n";
    out += "  \"unlockedAreas\": " + Ints(record.unlockedAreas.data(), record.unlockedAreas.size()) + ",\n";
    out += "  \"obstaclesPositions\": ";
    if (!record.obstaclesPositions) {
        out += "null";
    } else {
        out += "[";
        const std::vector<int32_t>& cells = record.obstaclesPositions->Cells();
        for (int i = 0; i < ObstacleGrid::kSize; ++i) {
            out += i ? ",\n    " : "\n    ";
            // The cells lie in one flat array, row after row, so row i starts at i * kSize; with
            // 120 to a row, row 2 starts at cell 240. GridOf fills the grid with the same
            // row-first order.
            out += Ints(cells.data() + size_t(i) * ObstacleGrid::kSize, ObstacleGrid::kSize);
        }
        out += "\n  ]";
    }
    return out + "\n}\n";
}

// Builds the record in a local and moves it to `out` at the end, so a failure leaves the caller's
// record as it was. The first fault found ends the check and is the one named in `error`.
bool RecordFromJson(const nlohmann::json& json, NewPlayerData& out, std::string& error) {
    if (!json.is_object()) {
        error = "the record must be a JSON object";
        return false;
    }
    for (const char* field : {"buildingsSerializable", "unlockedTechs", "unlockedAreas", "obstaclesPositions"}) {
        if (!json.contains(field)) {
            error = std::string("the record has no \"") + field + "\"";
            return false;
        }
    }
    const nlohmann::json& buildings = json["buildingsSerializable"];
    if (!buildings.is_array()) {
        error = "buildingsSerializable is not an array";
        return false;
    }
    NewPlayerData record;
    record.buildingsSerializable.resize(buildings.size());
    for (size_t i = 0; i < buildings.size(); ++i) {
        if (!BuildingOf(buildings[i], "buildingsSerializable[" + std::to_string(i) + "]",
                        record.buildingsSerializable[i], error)) {
            return false;
        }
    }
    if (!IntArray(json["unlockedTechs"], "unlockedTechs", record.unlockedTechs, error) ||
        !IntArray(json["unlockedAreas"], "unlockedAreas", record.unlockedAreas, error) ||
        !GridOf(json["obstaclesPositions"], record.obstaclesPositions, error)) {
        return false;
    }
    out = std::move(record);
    return true;
}

}  // namespace app
