// A new game left alone for 30 game days (its notification icon waiting untapped, the
// advertising stand-ins failing to load, the guide waiting): resident memory after the first
// day and after the last, and what each day after the first added. The target is flat: no
// growth after the first day.
#include <benchmark/benchmark.h>

#include <string>

#include "app/sim/SimSession.h"
#include "engine/log/Log.h"
#include "platform/os/Memory.h"

namespace {

constexpr int kDays = 30;
constexpr double kDaySeconds = 86400;
constexpr double kStepSeconds = 0.25;  // the game's timers run in game time; fewer frames do the same
constexpr double kMegabyte = 1024.0 * 1024.0;

double ResidentMegabytes() { return double(os::ResidentBytes().value_or(0)) / kMegabyte; }

void BM_ThirtyDaysLeftAlone(benchmark::State& state) {
    const engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    for (auto _ : state) {
        app::GameOptions options;
        options.step = engine::FixedStep::FromSeconds(kStepSeconds);
        app::SimSession session(options);
        std::string error;
        if (!session.Start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        const std::string day = R"({"cmd":"advance","seconds":)" + std::to_string(kDaySeconds) + "}";
        int line = 0;
        session.HandleLine(day, ++line);
        const double firstDay = ResidentMegabytes();
        for (int d = 1; d < kDays; ++d) session.HandleLine(day, ++line);
        const double lastDay = ResidentMegabytes();
        state.counters["resident_day1_MB"] = firstDay;
        state.counters["resident_day30_MB"] = lastDay;
        state.counters["growth_per_day_KB"] = (lastDay - firstDay) * 1024.0 / (kDays - 1);
    }
    engine::Log::SetSink(previous);
}
BENCHMARK(BM_ThirtyDaysLeftAlone)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
