// The fourteen heat plant kinds; only the solar panel differs in behaviour.
#include "game/production/HeatPlants.h"

namespace game {

SolarPanel::SolarPanel() : HeatPlant(/*drawsBarFirst=*/true) {}

}  // namespace game
