// The 34 building templates and the explosion effect, registered with the engine by name.
#pragma once

#include <array>
#include <cstdint>

namespace engine {
class Engine;
}

namespace game {

inline constexpr int32_t kBuildingTypeCount = 34;
inline constexpr const char* kExplosionTemplate = "Explosion";

// Sorting orders of what a building draws: itself, its bar's background, the bar.
inline constexpr int kBuildingSortingOrder = 10;
inline constexpr int kBarBackgroundSortingOrder = 11;
inline constexpr int kBarSortingOrder = 12;
inline constexpr int kExplosionSortingOrder = 20;

// Template names by building-type number (`buildingTemplates` of the placement manager).
const std::array<const char*, kBuildingTypeCount>& BuildingTemplateNames();
// Null outside 0 … 33.
const char* BuildingTemplateName(int32_t buildingType);

// Registers every building template and the explosion effect. Each template preset its
// building-type number on its building component.
void RegisterBuildingTemplates(engine::Engine& engine);

}  // namespace game
