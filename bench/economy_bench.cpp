// Speed of the catalogue computations over all 34 kinds: declaration, figures from levels, prices.
#include <benchmark/benchmark.h>

#include "game/economy/Catalogue.h"

namespace {

using game::stats::Catalogue;

// A catalogue well into a game: every kind upgraded a few times.
void UpgradeEverything(Catalogue& c) {
    c.DeclareBuildings(16);
    int level = 1;
    for (auto* plant : c.plants) {
        plant->productionlvl = level;
        // Production levels run 1, 4, 7, 10 and so on, while the remainder keeps the lifetime
        // level within 0 to 6: the third plant, at production level 7, gets lifetime level 0.
        plant->LifeTimelvl = level % 7;
        level += 3;
    }
    for (auto* g : c.generators) g->productionlvl = g->LifeTimelvl = 12;
    for (auto* office : c.offices) office->productionlvl = 20;
    c.smallResearchCenter.productionlvl = c.bigResearchCenter.productionlvl =
        c.theBiggestResearchCenter.productionlvl = 9;
    c.battery.productionlvl = 5;
}

void BM_DeclareBuildings(benchmark::State& state) {
    // One catalogue serves the whole loop, so constructing and destroying it stays out of the
    // measured time.
    Catalogue c;
    for (auto _ : state) {
        c.DeclareBuildings(4);
        benchmark::DoNotOptimize(c.darkEnergyReactor.heatProduction);
    }
}

void BM_RecalculateBuildings(benchmark::State& state) {
    Catalogue c;
    // The levels are set before the loop, so the cost of raising them is not part of the figure.
    UpgradeEverything(c);
    for (auto _ : state) {
        c.RecalculateBuildings(16);
        benchmark::DoNotOptimize(c.darkEnergyReactor.heatProduction);
    }
}

void BM_UpgradePrices(benchmark::State& state) {
    Catalogue c;
    UpgradeEverything(c);
    for (auto _ : state) {
        c.UpgradePrices();
        // Handing one computed price to the benchmark library makes the compiler treat it as used,
        // so it cannot drop that result as dead.
        benchmark::DoNotOptimize(c.battery.upgradeProductionPrice);
    }
}

BENCHMARK(BM_DeclareBuildings)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecalculateBuildings)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_UpgradePrices)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
