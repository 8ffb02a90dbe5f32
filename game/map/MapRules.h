// The design rules a map must keep beyond its file shape: what may stand where, covers, routes, camera.
#pragma once

#include <string>

#include "game/map/MapData.h"

namespace game {

class MapRules {
public:
    // The first broken rule, or empty when the map keeps them all.
    static std::string FirstFault(const MapData& map);

private:
    static std::string GroundFault(const MapData& map);
    static std::string BuildableFault(const MapData& map);
    static std::string AreaFault(const MapData& map);
    static std::string CrossroadFault(const MapData& map);
    static std::string RoadFault(const MapData& map);
    static std::string ShipFault(const MapData& map);
    static std::string CharacterFault(const MapData& map);
    static std::string CameraFault(const MapData& map);
};

}  // namespace game
