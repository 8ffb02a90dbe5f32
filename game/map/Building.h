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

    // Coming into and going out of play changes the links of the plants beside the building's
    // tile; these tell the map's table. Buildings that override them call these first.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Brings what the building shows of its state (its bar, tint, glow) up to date; called when
    // the map is drawn, never by the logic, so a run without a window does none of it.
    virtual void ShowState() {}

private:
    friend class BuildingsPos;
    void TellTable() const;

    int32_t tableTile_ = -1;  // the table entry that holds this building, -1 for none
};

}  // namespace game
