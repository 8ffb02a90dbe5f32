// A generator of any size: stores the heat of the plants beside it, turns it into power once a
// second, and explodes when more is left than it can hold.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/map/Building.h"
#include "game/map/ITapAble.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}

namespace game::stats {
struct Generator;
}

namespace game {

class HeatGlow;

class Generator1 : public Building, public ITapAble {
public:
    const char* generatorSize = "";  // the record it reads: "SmallGenerator" … "UltraGenerator" (kept by the program)
    double capacity = 0;        // heat stored; not saved
    engine::Ref<engine::SpriteRenderer> heatBar;  // the bar's fill, a sprite of the generator
    engine::Ref<HeatGlow> heatGlow;  // the housing's glow, as full as the store
    const char* explosion = "";  // template of the explosion effect: a name kept by the program
    float capacitybarTimer = 0;  // capacity / heatCapacitance, before clamping
    engine::Vec2 barPosition;
    engine::Vec2 barScale;
    // Every distinct plant that has fed this generator since its first frame, gone ones included.
    // Absent before the first frame.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> actualHeatProducers;

    // First frame: the producer list, then the conversion routine (its first step at once).
    void Start() override;
    void Tap() override;

    void AddHeat(double heat, engine::GameObject& heatProducer);
    // Works out how full the store is (capacitybarTimer), and explodes the generator when it is
    // over the limit. The bar and glow show that figure when drawn.
    void UpdateLifeBar();
    // When drawn: the heat bar and the glow from the last figure.
    void ShowState() override;
    void Explode();

    // The record the size names as it is now; null for an unknown size or without an economy manager.
    // The size is looked up once, at the first call with an economy manager.
    stats::Generator* Record() const;
    // Info-window title key of the size; null for an unknown size.
    const char* TitleKey() const;

private:
    engine::Routine ConvertHeatToPower();
    void Convert();
    bool exploded_ = false;
    bool converting_ = false;  // the last conversion made power
    bool barShown_ = false;               // the bar has been drawn once
    mutable int8_t recordSlot_ = -1;     // the size's place in the catalogue's generators; -1 not looked up, -2 none
    engine::Ref<engine::GameObject> lastProducer_;  // the producer last seen, known to the list
    engine::Ref<HeatGlow> glowShownOn_;  // the glow last shown, and the level given it
    float glowShown_ = 0;
};

}  // namespace game
