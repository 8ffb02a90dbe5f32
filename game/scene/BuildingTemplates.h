// The 34 building templates and the explosion effect, registered with the engine by name.
#pragma once

#include <cstdint>

#include "game/scene/BuildingBehaviours.h"
#include "game/economy/BuildingKinds.h"

namespace engine {
class Engine;
}

namespace game {

// Registers every building template and the explosion effect. Each template preset its
// building-type number on its building component.
void RegisterBuildingTemplates(engine::Engine& engine);

}  // namespace game
