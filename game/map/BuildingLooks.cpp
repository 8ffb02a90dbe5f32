// Posing the buildings' looks before a draw.
#include "game/map/BuildingLooks.h"

#include "game/map/Building.h"
#include "game/map/BuildingsScripts.h"

namespace game {

void BuildingLooks::Pose(double) {
    for (const engine::Ref<Building>& item : list_.items()) {
        if (Building* building = item.get()) building->ShowState();
    }
}

}  // namespace game
