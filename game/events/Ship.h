// The ship: sails the sea routes from crossing to crossing, rests at each, and carries the
// link to the game's social page.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/map/ITapAble.h"

namespace game {

class Ship : public engine::Component, public ITapAble {
public:
    // Configured by the scene: the crossing it sails to, the one it came from, its speed.
    int32_t currentPoint = 0;
    int32_t previousPoint = 0;
    float speed = 0;

    // The rest at each crossing, in seconds.
    static constexpr float kMinRest = 3, kMaxRest = 5;
    // Closer than this horizontally, the ship keeps its facing.
    static constexpr float kTurnThreshold = 10;
    // How long the app link gets to take the player out of the game before the web page opens.
    static constexpr double kAppLinkWait = 1;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Bound to the ship's link control: the ship itself, tapped.
    void Facebook();
    void Tap() override { Facebook(); }

    bool shouldWait() const { return shouldWait_; }
    float waitUntil() const { return waitUntil_; }
    engine::Vec2 destination() const { return destination_; }

private:
    void ChooseNextDestination();
    void TurnTowardsDestination();
    engine::Routine OpenPage();

    bool shouldWait_ = false;
    float waitUntil_ = 0;
    engine::Vec2 destination_;
    std::string facebookAppLink;
    std::string facebookLink;
    bool mIsAppLeft = false;
};

}  // namespace game
