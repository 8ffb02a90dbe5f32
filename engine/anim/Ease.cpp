// The easing formulas.
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Turns a progress into an eased one with plain formulas that keep no state. Evaluate clamps t to
// 0..1 and picks the curve; PunchCurve clamps its own input too, as it can also be called
// directly.
constexpr float kBack = 1.70158f;  // the usual overshoot of the back curves (about 10 %)
}

const char* EaseName(Ease e) {
    switch (e) {
        case Ease::Linear: return "linear";
        case Ease::OutQuad: return "out-quad";
        case Ease::OutBack: return "out-back";
        case Ease::InBack: return "in-back";
        case Ease::InOutSine: return "in-out-sine";
        case Ease::Punch: return "punch";
    }
    return "?";
}

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // Measured back from the end: t = 0.5 gives u = -0.5 and 1 - 0.338 + 0.425 = 1.088, past
        // the target before it settles on 1.
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
        case Ease::Punch: return PunchCurve(t);
    }
    return t;
}

float PunchCurve(float t, int vibrato, float elasticity) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float wave = std::sin(std::numbers::pi_v<float> * swings * t);
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    // With 10 swings, t = 0.05 gives 0.95 and t = 0.15 gives -0.85 times the elasticity; the
    // factor 1 - t fades the swings to 0.
    return (1 - t) * (wave < 0 ? wave * back : wave);
}

}  // namespace engine
