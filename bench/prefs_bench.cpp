// A full save's cost on disk: 500 keys set, then one Save() to the SQLite store (one
// durable transaction). Target: median ≤ 5 ms.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePrefsBackend.h"

namespace {

void SaveFiveHundredKeys(benchmark::State& state) {
    // Next to the build by default, so the disk is a real one rather than a RAM-backed /tmp;
    // VOLTMERE_BENCH_DIR picks another place.
    const char* where = std::getenv("VOLTMERE_BENCH_DIR");
    std::string pattern = (std::filesystem::path(where ? where : ".") / "prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        engine::PreferenceStore store(std::make_unique<engine::SqlitePrefsBackend>(folder / engine::kPrefsFileName));
        std::string error;
        if (!store.Open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<std::string> keys;
        for (int i = 0; i < 500; ++i) keys.push_back(fmt::format("Building{}_ProductionLvl", i));
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (size_t i = 0; i < keys.size(); ++i) {
                switch (i % 3) {
                    case 0: store.SetInt(keys[i], round); break;
                    case 1: store.SetFloat(keys[i], static_cast<float>(round) * 0.5f); break;
                    default: store.SetString(keys[i], fmt::format("{}.25E+{:02}", round, i % 40)); break;
                }
            }
            if (!store.Save(error)) state.SkipWithError(error.c_str());
        }
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(SaveFiveHundredKeys)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
