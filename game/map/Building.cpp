// Base of every placed building: its remaining lifetime, kind number and tile.
#include "game/map/Building.h"

#include "game/map/BuildingsPos.h"

namespace game {

void Building::SetUp(double newLifetime, int32_t newBuildingType, int32_t newX, int32_t newY) {
    lifetime = newLifetime;
    buildingType = newBuildingType;
    x = newX;
    y = newY;
}

void Building::OnEnable() { TellTable(); }

void Building::OnDisable() { TellTable(); }

void Building::OnDestroy() { TellTable(); }

void Building::TellTable() const {
    if (BuildingsPos* table = BuildingsPos::Current()) table->Touch(*this);
}

}  // namespace game
