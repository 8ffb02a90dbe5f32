// The map's characters (the road network, the ship and the dragon) and the platform services
// (achievements, leaderboard, sharing, the rating prompt) with their screens.
#pragma once

namespace engine {
class Engine;
}

namespace game {

class MapData;

// After the map and the HUD: the services' screens sit over the HUD.
void BuildEvents(engine::Engine& engine, const MapData& map);
void BuildServices(engine::Engine& engine, const MapData& map);

}  // namespace game
