// The finger-tap facility: a finger that goes down and comes up quickly without moving far
// is a tap; subscribers get it with the over-UI flags and the world ray under the finger.
//
// Thresholds: the finger is up within kMaxSeconds (0.5 s real time) of going down and never
// strays more than kMaxTravelFraction (2.5 %) of the screen's shorter side from where it went down.
// A tap starting within kMultiTapSeconds of the last tap and within 4 x that distance of it
// counts up the tap count.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/camera/Ray.h"
#include "engine/input/Subscription.h"
#include "engine/input/Touch.h"

namespace engine {

class Camera;

struct FingerTap {
    int fingerId = 0;
    Vec2 screenPosition{};
    int tapCount = 1;
    bool overUi = false;         // the finger is over a UI element now (when it lifts)
    bool startedOverUi = false;  // it went down over one
    Ray worldRay{};              // through the finger, from the main camera (origin z = camera z)
};

class FingerTaps {
public:
    static constexpr double kMaxSeconds = 0.5;
    static constexpr float kMaxTravelFraction = 0.025f;
    // A tap that starts this soon after the last one, near it, counts as its second (third ...).
    static constexpr double kMultiTapSeconds = 0.3;

    using Handler = std::function<void(const FingerTap&)>;
    // Subscribers are called in subscription order; keep the token as long as you listen.
    [[nodiscard]] Subscription Subscribe(Handler handler);

    static float MaxTravel(int screenWidth, int screenHeight);
    static bool IsTap(const Touch& ended, double now, float maxTravel);

    // Reports a finished touch if it was a tap.
    void OnTouchEnded(const Touch& t, double now, float maxTravel, const Camera* camera);

    size_t subscriberCount() const;

private:
    struct Entry {
        std::weak_ptr<void> alive;
        Handler handler;
    };
    std::vector<Entry> subscribers_;
};

}  // namespace engine
