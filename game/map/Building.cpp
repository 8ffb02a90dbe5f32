// Base of every placed building: its remaining lifetime, kind number and tile.
#include "game/map/Building.h"

namespace game {

void Building::SetUp(double newLifetime, int32_t newBuildingType, int32_t newX, int32_t newY) {
    lifetime = newLifetime;
    buildingType = newBuildingType;
    x = newX;
    y = newY;
}

}  // namespace game
