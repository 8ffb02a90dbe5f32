// The catalogue record of a building kind, looked up by its building-type number.
#pragma once

#include <cstdint>

#include "game/economy/Catalogue.h"

namespace game {

// Null outside 0 … 33.
const stats::BuildingType* KindRecord(const stats::Catalogue& catalogue, int32_t buildingType);

}  // namespace game
