// The 34 building templates and the explosion effect, registered with the engine by name.
#pragma once

#include <cstdint>

#include "game/scene/BuildingBehaviours.h"
#include "game/economy/BuildingKinds.h"

namespace engine {
class Engine;
}

namespace game {

// Template names by building-type number (`buildingTemplates` of the placement manager); null
// outside 0 … 33.
const char* BuildingTemplateName(int32_t buildingType);

// Registers every building template and the explosion effect. Each template preset its
// building-type number on its building component.
void RegisterBuildingTemplates(engine::Engine& engine);

}  // namespace game
