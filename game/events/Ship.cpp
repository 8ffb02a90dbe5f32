// The ship's sailing, resting, turning and its social-page link.
#include "game/events/Ship.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "game/map/RoadNetwork.h"
#include "game/ui/LinkAddresses.h"

namespace game {

namespace {
// Moves the ship in straight lines between crossings, with Update switching between sailing and
// resting. The next destination is chosen on arrival, but the ship turns towards it only when the
// rest ends. Tapping the ship starts a separate routine that tries the app link first and falls
// back to the web page if the game was not left.
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void Ship::Start() {
    ChooseNextDestination();
    TurnTowardsDestination();
}

void Ship::Update() {
    if (shouldWait_) {
        if (Now() > waitUntil_) {
            shouldWait_ = false;
            TurnTowardsDestination();
        }
        return;
    }
    engine::Transform& t = transform();
    const engine::Vec2 here = t.position().xy();
    const engine::Vec2 way = destination_ - here;
    const float step = speed * static_cast<float>(engine::Time::deltaTime());
    const float distance = way.Length();
    // Arrival does not snap to the crossing; the next leg starts from here, less than one step
    // away.
    if (distance < step) {
        ChooseNextDestination();
        shouldWait_ = true;
        waitUntil_ = Now() + engine().RandomRange(kMinRest, kMaxRest);
        return;
    }
    if (distance == 0) return;  // a frame with no time (the first) and the ship on its crossing
    // Scales the way to one step: a way of (30, 40) is 50 long, so a step of 5 moves the ship by
    // (3, 4).
    const engine::Vec2 next = here + way * (step / distance);
    t.SetPosition({next.x, next.y, 0});
}

void Ship::ChooseNextDestination() {
    const RoadNetwork* network = RoadNetwork::instance.get();
    if (!network) return;
    const auto options = network->roadSystem.PossibleNextCrossroads(currentPoint, previousPoint);
    // The old destination stays, so the ship rests again and then makes another attempt.
    if (options.empty()) return;
    const RoadSystem::Crossroad& chosen = options[size_t(engine().RandomRange(0, int(options.size())))];
    // Must be set before currentPoint is overwritten.
    previousPoint = currentPoint;
    currentPoint = chosen.cross_id;
    destination_ = chosen.position.xy();
}

void Ship::TurnTowardsDestination() {
    const float dx = destination_.x - transform().position().x;
    if (dx < kTurnThreshold && dx > -kTurnThreshold) return;
    // The picture faces left at scale 1.
    const engine::Vec3 facing = dx > 0 ? engine::Vec3{-1, 1, 1} : engine::Vec3{1, 1, 1};
    transform().SetLocalScale(facing);
    // The child's flip cancels its parent's, -1 times -1, so the child is not mirrored.
    if (!transform().children().empty()) transform().children().front()->SetLocalScale(facing);
}

// Pausing and resuming both count as having left.
void Ship::OnApplicationPause(bool) { mIsAppLeft = true; }

void Ship::Facebook() {
    facebookAppLink = kMakerAppAddress;
    facebookLink = kMakerProfileAddress;
    StartRoutine(OpenPage());
}

engine::Routine Ship::OpenPage() {
    // Forgets earlier pauses, so only one during the coming wait counts.
    mIsAppLeft = false;
    const auto& open = engine().services().openAddress;
    if (open) open(facebookAppLink);
    co_await engine::Wait(kAppLinkWait);
    if (mIsAppLeft) {
        mIsAppLeft = false;
    } else if (!open || !open(facebookLink)) {
        engine::Log::Warn("ship: could not open {}", facebookLink);
    }
}

}  // namespace game
