// Tap recognition and delivery to live subscribers.
#include "engine/input/FingerTaps.h"

#include <algorithm>

#include "engine/camera/Camera.h"

namespace engine {

const char* TouchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}

Subscription FingerTaps::Subscribe(Handler handler) {
    // The int's value is not read; its lifetime is the signal. The list holds a weak reference, so
    // the entry expires once the token lets go.
    auto alive = std::make_shared<int>(0);
    subscribers_.push_back({alive, std::move(handler)});
    return Subscription(alive);
}

float FingerTaps::MaxTravel(int screenWidth, int screenHeight) {
    // On a 1920 x 1080 screen this is 0.025 * 1080 = 27 pixels.
    return kMaxTravelFraction * static_cast<float>(std::min(screenWidth, screenHeight));
}

bool FingerTaps::IsTap(const Touch& ended, double now, float maxTravel) {
    // maxTravel is the farthest the finger ever got from its start, so one that strays and comes
    // back is no tap. Both limits are inclusive, and a canceled touch fails.
    return ended.phase == TouchPhase::Ended && now - ended.startTime <= kMaxSeconds && ended.maxTravel <= maxTravel;
}

void FingerTaps::OnTouchEnded(const Touch& t, double now, float maxTravel, const Camera* camera) {
    if (!IsTap(t, now, maxTravel)) return;
    FingerTap tap{t.fingerId, t.position, t.tapCount, t.overUi, t.startedOverUi, {}};
    if (camera) tap.worldRay = camera->ScreenPointToRay(t.position);
    // Expired entries are dropped before the loop, because erasing during it would shift the
    // indices.
    subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(),
                                      [](const Entry& e) { return e.alive.expired(); }),
                       subscribers_.end());
    // By index: a handler may subscribe more listeners (they hear the next tap).
    const size_t n = subscribers_.size();
    for (size_t i = 0; i < n; ++i) {
        // An earlier handler in this same loop may have released this subscriber's token.
        if (subscribers_[i].alive.expired()) continue;
        // Called through a copy: if the handler subscribes another, the vector may reallocate and
        // destroy the stored function while it runs.
        Handler h = subscribers_[i].handler;
        h(tap);
    }
}

size_t FingerTaps::subscriberCount() const {
    return static_cast<size_t>(std::count_if(subscribers_.begin(), subscribers_.end(),
                                             [](const Entry& e) { return !e.alive.expired(); }));
}

}  // namespace engine
