// The map part of the game scene: ground tiles, obstacles, the buildable list and the main
// camera with its touch controls.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class MapData;

void BuildMap(engine::Engine& engine, const MapData& map);
// A sprite of the map that never moves: marked still, it is culled through the registry's grid.
void AddMapSprite(engine::GameObject& g, const std::string& sprite, int order, engine::Vec2 size);
// The camera carries the zoom levels, the tap dispatcher and the grid overlay.
engine::GameObject& BuildMainCamera(engine::Engine& engine, const MapData& map);

}  // namespace game
