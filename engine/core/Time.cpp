// Exact fixed steps.
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

FixedStep FixedStep::FromSeconds(double seconds) {
    // Written as a negation so that NaN also falls back to the default 1/60.
    if (!(seconds > 0) || seconds > 10) return FixedStep{};
    const double hz = 1.0 / seconds;
    const double rounded = std::round(hz);
    // 0.02 gives 50 Hz and becomes 1/50; 0.4 gives 2.5 Hz and becomes 400000000/1000000000 below.
    if (rounded >= 1 && std::fabs(hz - rounded) < 1e-6 * rounded) return FixedStep{1, int64_t(rounded)};
    return FixedStep{std::llround(seconds * 1e9), kNanosPerSecond};
}

int64_t FixedStep::NextNanos() {
    // The remainder carries over: at 1/60 the steps are 16666666, 16666667, 16666667, exactly 50
    // ms together.
    carry_ += num_ * kNanosPerSecond;
    const int64_t step = carry_ / den_;
    carry_ %= den_;
    return step;
}

}  // namespace engine
