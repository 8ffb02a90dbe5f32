// Game time (scaled), real time and the frame counter, kept in integer nanoseconds so
// that long runs stay exact.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr int64_t kNanosPerSecond = 1'000'000'000;

struct FrameClock {
    int64_t gameNanos = 0;       // scaled game time since start
    int64_t realNanos = 0;       // unscaled time since start
    int64_t deltaNanos = 0;      // this frame's scaled step
    int64_t realDeltaNanos = 0;  // this frame's unscaled step
    int64_t frameCount = 0;
    double timeScale = 1.0;

    double time() const { return gameNanos / 1e9; }
    double deltaTime() const { return deltaNanos / 1e9; }
    double realtimeSinceStartup() const { return realNanos / 1e9; }
    double unscaledDeltaTime() const { return realDeltaNanos / 1e9; }
};

// A fixed step of num/den seconds, spread over frames without drift: after den frames of
// 1/den s exactly num seconds have passed.
class FixedStep {
public:
    FixedStep(int64_t num = 1, int64_t den = 60) : num_(num), den_(den) {}
    // From a step in seconds; 1/60, 1/30, 0.02 … become exact fractions.
    static FixedStep FromSeconds(double seconds);
    int64_t NextNanos();
    double Seconds() const { return double(num_) / double(den_); }

private:
    int64_t num_, den_;
    int64_t carry_ = 0;
};

}  // namespace engine
