// The progression panels on a big map: one upgrade press with 5,000 placed buildings (target
// 1 ms), and the research panel opening with its 41 buttons, the press and the frame that shows
// it (target 2 ms).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "SafeLayout.h"
#include "app/boot/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/StatsManager.h"
#include "game/map/BuildingSystem.h"
#include "game/map/GameData.h"
#include "game/persistence/RecordCodec.h"
#include "game/progression/ResearchGUI.h"
#include "platform/os/ManualClock.h"

namespace {

// Times two button presses against a whole game run in memory. Game starts the host, plants a
// layout as its save and runs frames until that layout stands; its Frame moves the hand-driven
// clock before the host, and its Press goes through the UI by button id. Failures collect in
// error, which both benchmarks test before and after their timed loops. Set-up, resets and the
// waits for panel motion stay outside the timing.
constexpr int kBuildings = 5000;
constexpr int kSettleFrames = 90;  // past the upgrade panel's text set-up (0.75 s)

// A game in memory with `buildings` placed, loaded and settled.
struct Game {
    os::ManualClock clock{1000LL * 1000000000LL};
    std::string error;
    std::unique_ptr<app::GameHost> host;

    explicit Game(int buildings) {
        app::GameOptions options;
        options.persistent = false;
        host = app::GameHost::Start(options, clock, error);
        if (!host) return;
        host->prefs().SetString(game::GameData::NEW_SAVE_KEY, persistence::EncodeRecordText(bench::SafeLayout(buildings)));
        // Runs at least 90 frames (1.5 s of game time), and longer while the layout is still
        // loading; after 601 frames, about 10 s, it gives up.
        for (int i = 0; i < kSettleFrames || !game::BuildingSystem::BUILDINGS_SYSTEM_LOADED; ++i) {
            if (i > 600) {
                error = "the layout did not load";
                return;
            }
            Frame();
        }
        const game::GameData* data = game::GameData::data.get();
        if (!data || data->buildingsScripts.items().size() != size_t(buildings)) error = "not every building loaded";
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        host->Frame();
    }
    bool Press(const char* id) {
        // A failure stays in error even when later presses succeed, so a caller may ignore the
        // result and test error at the end.
        const engine::PressResult r = host->engine().services().ui->PressById(id);
        if (!r.ok) error = r.error;
        return r.ok;
    }
};

void BM_UpgradePressWith5000Buildings(benchmark::State& state) {
    Game game(kBuildings);
    if (!game.error.empty() || !game.Press("GUI.UpgradePanel")) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    for (int i = 0; i < kSettleFrames; ++i) game.Frame();  // the panel has slid in
    game::StatsManager& stats = *game::StatsManager::Instance;
    for (auto _ : state) {
        state.PauseTiming();
        stats.coalBurner.productionlvl = 0;  // the same price every time
        // Has to follow the level reset and precede the next line, which sets the money to exactly
        // the price found here.
        stats.RecalculateBuildings();
        stats.money = stats.coalBurner.upgradeProductionPrice;
        state.ResumeTiming();
        if (!game.Press("UpgradeGUI.CoalBurnerProduction")) break;
    }
    if (!game.error.empty()) state.SkipWithError(game.error.c_str());
    // Every pass starts again at level 0, so a bought upgrade leaves 1 however many passes ran.
    if (stats.coalBurner.productionlvl != 1) state.SkipWithError("the upgrade was not bought");
}
BENCHMARK(BM_UpgradePressWith5000Buildings)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ResearchPanelOpening(benchmark::State& state) {
    Game game(0);
    if (!game.error.empty() || game::ResearchGUI::Instance->buttons.size() != 41) {
        state.SkipWithError(game.error.empty() ? "not 41 buttons" : game.error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!game.Press("GUI.ResearchPanel")) break;
        game.Frame();
        state.PauseTiming();
        // Lets the panel finish opening before Close is pressed; the second wait lets it finish
        // closing, so the next timed press starts from a closed panel again.
        for (int i = 0; i < kSettleFrames; ++i) game.Frame();
        game.Press("GUI.researchPanel.Close");
        for (int i = 0; i < kSettleFrames; ++i) game.Frame();
        state.ResumeTiming();
    }
    if (!game.error.empty()) state.SkipWithError(game.error.c_str());
}
BENCHMARK(BM_ResearchPanelOpening)->Unit(benchmark::kMicrosecond)->Iterations(50)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
