// The playable-layout rule: what the list restore can place, and what it names when it cannot.
#include "game/persistence/LayoutCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using persistence::BuildingSerializable;

// Only the building list differs from a fresh record, so a case's result turns on its buildings
// alone.
persistence::NewPlayerData WithBuildings(std::vector<BuildingSerializable> buildings) {
    persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
    record.buildingsSerializable = std::move(buildings);
    return record;
}

TEST(LayoutCheck, KnownKindsOnMapTilesPlayAndTheFirstBuildingAtFaultIsNamed) {
    struct Case {
        const char* name;
        persistence::NewPlayerData record;
        const char* says;  // empty: playable
    };
    // Values run kind, lifetime, x, y. As a valid first entry it shifts the fault to a known
    // place: with kind 99 behind it, the message must say building 2 of 3, counted from 1, and
    // pass over the kind -1 that follows.
    const BuildingSerializable fine{0, 10, 1, 1};
    // Tiles -60 to 59 on both axes give 120 * 120 = 14400. Only the total is limited, so 14400
    // buildings sharing one tile pass and one more fails.
    const Case cases[] = {
        {"empty map", WithBuildings({}), ""},
        {"both corners, first and last kind", WithBuildings({{0, 1, -60, -60}, {33, 1, 59, 59}}), ""},
        {"a full map's worth on one tile", WithBuildings(std::vector<BuildingSerializable>(14400, fine)), ""},
        {"kind 99", WithBuildings({fine, {99, 1, 2, 2}, {-1, 1, 3, 3}}),
         "building 2 of 3 is of kind 99; the kinds are 0 to 33"},
        {"kind 34", WithBuildings({{34, 1, 2, 2}}), "building 1 of 1 is of kind 34"},
        {"kind -1", WithBuildings({{-1, 1, 2, 2}}), "building 1 of 1 is of kind -1"},
        {"east of the map", WithBuildings({fine, {4, 1, 60, 0}}),
         "building 2 of 2 stands on tile (60, 0), off the map (-60 to 59)"},
        {"south of the map", WithBuildings({{4, 1, 0, -61}}), "stands on tile (0, -61)"},
        {"more buildings than tiles", WithBuildings(std::vector<BuildingSerializable>(14401, fine)),
         "it holds 14401 buildings; the map has 14400 tiles"},
    };
    for (const Case& c : cases) {
        const std::string said = game::UnplayableLayout(c.record);
        // Playable cases need an exact comparison, because find("") returns 0 on any text and
        // would accept a complaint.
        if (std::string(c.says).empty()) {
            EXPECT_EQ(said, "") << c.name;
        } else {
            EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": \"" << said << "\"";
        }
    }
}

}  // namespace
