// Base of every placed building: its remaining lifetime, kind number and tile.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class Building : public engine::Component {
public:
    double lifetime = -1;      // seconds of operation left (plants); -1 until set
    int32_t buildingType = -1;  // the kind's number, preset by its template; -1 until set
    int32_t x = 0;              // tile coordinates
    int32_t y = 0;

    void SetUp(double lifetime, int32_t buildingType, int32_t x, int32_t y);
};

}  // namespace game
