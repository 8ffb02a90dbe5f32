// Start-up timing lines in the log.
#include "game/ui/PerformanceTest.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace game {
namespace {
// Writes a log line at each of three moments, the last from a routine that Start launches, all
// measured in real time since start-up.
void LogMoment(const char* moment) {
    engine::Log::Info("PerformanceTest {}: {:.3f} s since start-up", moment, engine::Time::realtimeSinceStartup());
}
}  // namespace

void PerformanceTest::Awake() { LogMoment("Awake"); }

void PerformanceTest::Start() {
    LogMoment("Start");
    StartRoutine(LogNextFrame());
}

engine::Routine PerformanceTest::LogNextFrame() {
    // Puts the rest off by one frame, so the two times differ by about that frame's length.
    co_await engine::NextFrame();
    LogMoment("first Update");
}

}  // namespace game
