// The map part of the game scene: ground tiles, obstacles, area covers, the buildable list
// and the main camera with its touch controls.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class MapData;

void BuildMap(engine::Engine& engine, const MapData& map);
// The camera carries the zoom levels, the tap dispatcher and the grid overlay.
engine::GameObject& BuildMainCamera(engine::Engine& engine, const MapData& map);

}  // namespace game
