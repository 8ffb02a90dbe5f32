// Base of the fifteen power plants: lifetime countdown, its bar and tint, renewal by tap or automatically.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/map/Building.h"
#include "game/map/ITapAble.h"
#include "game/economy/BuildingType.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class StatsManager;

class Plant : public Building, public ITapAble {
public:
    // Animation flag of an expired plant: its rotor stops, its smoke or glow goes out.
    static constexpr const char* kStopFlag = "Stop";

    engine::Ref<engine::SpriteRenderer> lifeBar;  // the bar's fill, a sprite of the plant
    engine::Color inactiveColor{0.55f, 0.55f, 0.6f, 1};  // expired
    engine::Color activeColor = engine::kWhite;           // working
    engine::Vec2 barPosition;
    engine::Vec2 barScale;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float lifeTimebarTimer = 0;  // lifetime / full lifetime, before clamping
    engine::Vec2 a;              // the bar's left end (empty)
    engine::Vec2 b;              // its right end (full)

    // When created: the sprite, a full lifetime from the record, the bar's ends.
    void Awake() override;

    // Redraws the life bar against the kind's full lifetime now (the loader calls it after
    // restoring a lifetime).
    void UpdateLifeBar();
    // When drawn: the life bar from the lifetime left, the tint the last step chose.
    void ShowState() override;

    // The kind's record as it is now; null when no economy manager is there or the building-type
    // number names no plant.
    stats::PowerPlant* Record() const;

protected:
    Plant() = default;

    // Chooses the tint, working (activeColor) or expired (inactiveColor); it is applied when drawn.
    void Tint(bool working) { tintWorking_ = int8_t(working); }
    bool TintedWorking() const { return tintWorking_ == 1; }
    // The lifetime the bar shows: what is left, unless the kind counts the second it is in.
    virtual double LifetimeShown() const { return lifetime; }
    // Sets the stop flag on the plant's animator, when it has one.
    void ShowStopped(bool stopped);
    // An expired plant pays its price and starts a full lifetime, when its manager technology
    // is researched, auto-replace is on and the money is there. No sound, no tint.
    void AutoReplace();
    // A tap on an expired plant: pays and renews, or shows that the money is short.
    // True when renewed.
    bool RenewByTap();

private:
    bool barShown_ = false;  // the bar has been drawn once
    // Record() as last found: it depends only on the economy manager and the kind.
    mutable const StatsManager* recordStats_ = nullptr;
    mutable int32_t recordType_ = -1;
    mutable stats::PowerPlant* record_ = nullptr;
    int8_t stoppedShown_ = -1;  // what ShowStopped last set (-1: nothing yet)
    int8_t tintWorking_ = -1;   // what Tint last chose (-1: nothing yet, the template's colour stays)
};

}  // namespace game
