// Speed of the short number text over amounts of every size the game shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/ui/IntegerSystem.h"

namespace {

// Deterministic amounts from 1e-2 to 1e95 with full-length mantissas, like sums of production
// figures, plus a few negative ones.
std::vector<double> SpreadOfMagnitudes() {
    std::vector<double> values;
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 1024; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double mantissa = 1.0 + double(state >> 11) / double(1ull << 53) * 9.0;
        const int exponent = -2 + int((state >> 3) % 98);
        const double value = mantissa * std::pow(10.0, exponent);
        values.push_back(i % 16 == 0 ? -value : value);
    }
    return values;
}

// Round amounts such as prices and level figures, whose shortest text is short.
std::vector<double> RoundAmounts() {
    std::vector<double> values;
    for (int e = 0; e < 90; e += 3) {
        for (double m : {1.0, 2.5, 15.0, 155.0, 7.5}) values.push_back(m * std::pow(10.0, e));
    }
    return values;
}

void Run(benchmark::State& state, const std::vector<double>& values, bool round) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::IntegerSystem(values[i], round));
        if (++i == values.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IntegerSystemSpread(benchmark::State& state) {
    static const std::vector<double> values = SpreadOfMagnitudes();
    Run(state, values, state.range(0) != 0);
}

void BM_IntegerSystemRoundAmounts(benchmark::State& state) {
    static const std::vector<double> values = RoundAmounts();
    Run(state, values, state.range(0) != 0);
}

// Argument: 1 = two decimals, 0 = none.
BENCHMARK(BM_IntegerSystemSpread)->Arg(1)->Arg(0)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_IntegerSystemRoundAmounts)->Arg(1)->Arg(0)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
