// What `voltmere sim` reads of the areas and the obstacles: the map answer's `areas` and
// `obstacles`, and the tools of the state answer.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace game {

class MapData;

// `areas`: per area whether it is unlocked and whether its cover and button show.
void ReportAreas(nlohmann::json& out);
// `obstacles`: every obstacle of the map with its kind, uses and, while it stands, its bar.
void ReportObstacles(engine::Engine& engine, const MapData& map, nlohmann::json& out);
// `axes`, `dynamites` and `currentAreaNumber` of the state answer.
void ReportTools(nlohmann::json& out);
// The tool counts for the set hook; false when `field` names neither.
bool SetTool(const std::string& field, const nlohmann::json& value, std::string& error);

}  // namespace game
