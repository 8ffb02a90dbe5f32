// What tells one plant kind from another: its catalogue record, info-window title and manager technology.
#pragma once

#include "game/economy/Catalogue.h"

namespace game {

struct PlantKind {
    stats::PowerPlant stats::Catalogue::*record;
    const char* titleKey;  // info-window title; null for the wind turbine, which opens none
    int managerTech;       // technology that renews expired plants of the kind automatically
};

}  // namespace game
