// What `voltmere sim` reads of the construction: the placed buildings, and the map's tiles
// that are buildable, free or built on.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// `buildings` of the state answer: the placed-buildings list in its own order.
void ReportBuildings(nlohmann::json& out);
// `buildable`, `free` and `buildings` (by tile) of the map answer; false without a map.
bool ReportMapTiles(nlohmann::json& out, std::string& error);

}  // namespace game
