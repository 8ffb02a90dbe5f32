// The areas of the game scene: covers over the locked islands, their unlock buttons on the map,
// both sets of area panels and the special area's panel, and the area unlocker.
#pragma once

namespace engine {
class Engine;
}

namespace game {

class MapData;

void BuildAreas(engine::Engine& engine, const MapData& map);

}  // namespace game
