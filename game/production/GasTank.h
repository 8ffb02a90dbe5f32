// The gas tank: a building that stands on its tile and changes nothing.
#pragma once

#include "game/map/Building.h"

namespace game {

class GasTank final : public Building {};

}  // namespace game
