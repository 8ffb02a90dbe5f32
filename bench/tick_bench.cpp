// One economic tick plus the per-frame capacity and conversion update, with every office counter at 1,000.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/ui/GUI.h"

namespace {

// Measures StatsManager on its own, without a game host: first a full tick of adding power,
// updating capacity and selling, then the capacity update alone. Each benchmark resets the statics
// before it builds its engine, and hands that engine a preference store of its own.
void BM_TickAndFrameUpdate(benchmark::State& state) {
    engine::ResetStatics();
    engine::PreferenceStore prefs;
    engine::Engine engine;
    engine.services().prefs = &prefs;
    auto* stats = engine.CreateObject("StatsManager").AddComponent<game::StatsManager>();
    // The HUD's texts are refreshed by every tick: part of its cost.
    auto* gui = engine.CreateObject("GUI").AddComponent<game::Voltmere::GUI>();
    gui->powerText = engine.CreateObject("PowerText").AddComponent<engine::Text>();
    gui->moneyText = engine.CreateObject("MoneyText").AddComponent<engine::Text>();
    gui->researchText = engine.CreateObject("ResearchText").AddComponent<engine::Text>();
    engine.RunFrame();
    // Set after the first frame, so the start-up work of that frame cannot overwrite the counters.
    for (int32_t* counter : {&stats->office1Amount, &stats->office2Amount, &stats->office3Amount,
                             &stats->office4Amount, &stats->office5Amount, &stats->office6Amount,
                             &stats->office7Amount, &stats->office8Amount, &stats->batteryAmount}) {
        *counter = 1000;
    }
    for (auto _ : state) {
        // Adds power in every pass, so SellStock is not timed on a stock that the pass before has
        // already sold.
        stats->AddPower(1e20);
        stats->UpdateCapacityAndConversion();
        stats->SellStock();
        benchmark::DoNotOptimize(stats->money);
    }
}
BENCHMARK(BM_TickAndFrameUpdate);

void BM_FrameUpdateOnly(benchmark::State& state) {
    engine::ResetStatics();
    engine::PreferenceStore prefs;
    engine::Engine engine;
    engine.services().prefs = &prefs;
    auto* stats = engine.CreateObject("StatsManager").AddComponent<game::StatsManager>();
    // Only the first and the last office get a count; no frame runs and no HUD is attached, so the
    // update is timed alone.
    stats->office1Amount = stats->office8Amount = 1000;
    for (auto _ : state) {
        stats->UpdateCapacityAndConversion();
        benchmark::DoNotOptimize(stats->powerConvertion);
    }
}
BENCHMARK(BM_FrameUpdateOnly);

}  // namespace
