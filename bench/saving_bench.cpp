// A saved game of 3,000 buildings on an SQLite store on disk: the longest frame of a save made
// one share per frame (target 2 ms), a whole save with its commit (10 ms), and loading that
// game to its first frame (50 ms).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "SafeLayout.h"
#include "app/boot/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "game/map/BuildingSystem.h"
#include "game/map/GameData.h"
#include "game/persistence/DateText.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/RecordCodec.h"
#include "game/persistence/SavingScript.h"
#include "game/persistence/UptimeText.h"
#include "platform/os/ManualClock.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBuildings = 3000;
// Frames past loading that stay clear of the first periodic save (5 s at 60 frames a second).
constexpr int kFramesBeforeAutosave = 240;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A data folder holding a returning player's save with the layout; removed at the end.
// Next to the build by default, so the disk is a real one rather than a RAM-backed /tmp;
// VOLTMERE_BENCH_DIR picks another place.
struct SavedGame {
    fs::path folder;
    os::ManualClock clock{1000LL * 1000000000LL};
    std::string error;
    std::string seededRecord = persistence::EncodeRecordText(bench::SafeLayout(kBuildings));

    SavedGame() {
        const char* where = std::getenv("VOLTMERE_BENCH_DIR");
        std::string pattern = (fs::path(where ? where : ".") / "saving-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a scratch folder";
            return;
        }
        folder = pattern;
        engine::PreferenceStore store(std::make_unique<engine::SqlitePrefsBackend>(folder / engine::kPrefsFileName));
        if (!store.Open(error)) return;
        store.SetString(game::GameData::NEW_SAVE_KEY, seededRecord);
        store.SetString(persistence::keys::kDateString, persistence::FormatDateText(clock.LocalNow(), clock));
        store.SetString(persistence::keys::kLastSavedUptime, persistence::FormatUptimeText(clock.UptimeNanos()));
        store.Save(error);
    }
    ~SavedGame() {
        if (!folder.empty()) fs::remove_all(folder);
    }
    SavedGame(const SavedGame&) = delete;
    SavedGame& operator=(const SavedGame&) = delete;

    app::GameOptions Options() const {
        app::GameOptions options;
        options.persistent = true;
        options.dataFolder = folder;
        return options;
    }
};

void Frame(app::GameHost& host, os::ManualClock& clock) {
    clock.Advance(1.0 / 60);
    host.Frame();
}

// Starts the game and runs frames until the layout is back on the map, then the frame in
// which the restored buildings start and update for the first time.
std::unique_ptr<app::GameHost> LoadToFirstFrame(SavedGame& game, int& frames) {
    std::unique_ptr<app::GameHost> host = app::GameHost::Start(game.Options(), game.clock, game.error);
    frames = 0;
    while (host && !game::BuildingSystem::BUILDINGS_SYSTEM_LOADED && frames < 100) {
        Frame(*host, game.clock);
        ++frames;
    }
    if (host) {
        Frame(*host, game.clock);
        ++frames;
    }
    return host;
}

// The timed saves reached the disk: the committed record is no longer the seeded one (the
// turbines have aged) and the economy keys are there beside it.
bool SavedToDisk(app::GameHost& host, const SavedGame& game) {
    const std::vector<engine::PrefEntry> committed = host.prefs().CommittedEntries();
    for (const engine::PrefEntry& entry : committed) {
        if (entry.key == game::GameData::NEW_SAVE_KEY) {
            return committed.size() > 3 && std::get<std::string>(entry.value) != game.seededRecord;
        }
    }
    return false;
}

size_t BuildingsOnMap() {
    const game::GameData* data = game::GameData::data.get();
    return data ? data->buildingsScripts.items().size() : 0;
}

// The loaded game, or a skip with the reason.
std::unique_ptr<app::GameHost> LoadedGame(benchmark::State& state, SavedGame& game) {
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return nullptr;
    }
    int frames = 0;
    std::unique_ptr<app::GameHost> host = LoadToFirstFrame(game, frames);
    if (!host || !game::BuildingSystem::BUILDINGS_SYSTEM_LOADED || BuildingsOnMap() != size_t(kBuildings)) {
        state.SkipWithError(("the saved layout did not load: " + game.error).c_str());
        return nullptr;
    }
    return host;
}

void BM_LoadToFirstFrame(benchmark::State& state) {
    SavedGame game;
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    int frames = 0;
    size_t objects = 0;
    for (auto _ : state) {
        std::unique_ptr<app::GameHost> host = LoadToFirstFrame(game, frames);
        state.PauseTiming();
        if (!host || BuildingsOnMap() != size_t(kBuildings)) {
            state.SkipWithError(("the saved layout did not load: " + game.error).c_str());
            return;
        }
        objects = host->engine().ObjectCount();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["objects"] = objects;
}
BENCHMARK(BM_LoadToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

// Frames run between saves (not timed), so every save has lifetimes and times to write.
constexpr int kFramesBetweenSaves = 4;

void BM_SaveAllData(benchmark::State& state) {
    SavedGame game;
    std::unique_ptr<app::GameHost> host = LoadedGame(state, game);
    if (!host) return;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kFramesBetweenSaves; ++i) Frame(*host, game.clock);
        frames += kFramesBetweenSaves;
        if (frames > kFramesBeforeAutosave) {
            host.reset();  // one game at a time on the store
            host = LoadedGame(state, game);
            if (!host) return;
            frames = 0;
        }
        state.ResumeTiming();
        game::SavingScript::Instance->SaveAllData();
    }
    if (!SavedToDisk(*host, game)) state.SkipWithError("the save did not reach the store");
}
BENCHMARK(BM_SaveAllData)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One iteration is one whole routine. The counters give its longest frame, the median of each
// of its frames in order, and the longest frame of the game without a save beside them.
void BM_SaveAllRoutineFrames(benchmark::State& state) {
    SavedGame game;
    std::unique_ptr<app::GameHost> host = LoadedGame(state, game);
    if (!host) return;
    double longest = 0, plain = 0;
    std::vector<std::vector<double>> byFrame;  // [frame of the routine][iteration]
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frames > kFramesBeforeAutosave) {
            host.reset();  // one game at a time on the store
            host = LoadedGame(state, game);
            if (!host) return;
            frames = 0;
        }
        for (int i = 0; i < kFramesBetweenSaves; ++i) {
            const Clock::time_point begin = Clock::now();
            Frame(*host, game.clock);
            plain = std::max(plain, Millis(Clock::now() - begin));
        }
        frames += kFramesBetweenSaves;
        state.ResumeTiming();

        // The routine's first share runs when it is started; it counts with the frame after.
        game::SavingScript& saving = *game::SavingScript::Instance;
        Clock::time_point begin = Clock::now();
        const engine::RoutineId id = saving.StartRoutine(saving.SaveAllRoutine());
        for (size_t n = 0; n == 0 || host->engine().scheduler().Running(id); ++n) {
            Frame(*host, game.clock);
            const double ms = Millis(Clock::now() - begin);
            longest = std::max(longest, ms);
            if (byFrame.size() <= n) byFrame.emplace_back();
            byFrame[n].push_back(ms);
            ++frames;
            begin = Clock::now();
        }
    }
    if (!SavedToDisk(*host, game)) state.SkipWithError("the save did not reach the store");
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_plain_frame_ms"] = plain;
    state.counters["frames"] = double(byFrame.size());
    for (size_t n = 0; n < byFrame.size(); ++n) state.counters["frame" + std::to_string(n + 1) + "_ms"] = Median(byFrame[n]);
}
BENCHMARK(BM_SaveAllRoutineFrames)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
