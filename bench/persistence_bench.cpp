// Layout record speed: a record of 3,000 buildings with the full obstacle grid, written as
// record text and read back, also through the general reader; beside it the same record
// through .NET's BinaryFormatter (mono).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/persistence/RecordCodec.h"

namespace {

using persistence::NewPlayerData;

// The record is built on the first call and then shared by reference, so the encoders, the
// decoders and the mono comparison all work on the same data.
const NewPlayerData& BigRecord() {
    static const NewPlayerData record = [] {
        NewPlayerData d = NewPlayerData::Fresh();
        // Buildings fill the map row by row, 120 to a row, so 3,000 of them take 25 rows. The last
        // one, i = 2999, has kind 7, the value 849.75 and the tile (59, -36).
        for (int i = 0; i < 3000; ++i) d.buildingsSerializable.push_back({i % 34, 0.25 * i + 100, i % 120 - 60, i / 120 - 60});
        for (int i = 0; i < 120; ++i) {
            // Cells cycle through -1, 0 and 1, and each row starts one step further on: row 0
            // begins -1, 0, 1 and row 1 begins 0, 1, -1.
            for (int j = 0; j < 120; ++j) d.obstaclesPositions->Set(i, j, (i * 7 + j) % 3 - 1);
        }
        d.unlockedTechs[5] = 1;
        return d;
    }();
    return record;
}

void BM_EncodeRecordText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(persistence::EncodeRecordText(BigRecord()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(persistence::EncodeRecordText(BigRecord()).size()));
}
BENCHMARK(BM_EncodeRecordText)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DecodeRecordText(benchmark::State& state) {
    // The text is encoded before the loop, so only decoding is timed.
    const std::string text = persistence::EncodeRecordText(BigRecord());
    for (auto _ : state) {
        persistence::RecordResult r = persistence::DecodeRecordText(text);
        if (!r.ok()) state.SkipWithError(r.error().ToString().c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_DecodeRecordText)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Streams of another shape take the general object-graph reader; this one times it on the same record.
void BM_DecodeRecordStreamByGraph(benchmark::State& state) {
    const std::vector<uint8_t> stream = persistence::EncodeRecordStream(BigRecord());
    for (auto _ : state) {
        persistence::RecordResult r = persistence::DecodeRecordStreamByGraph(stream.data(), stream.size());
        if (!r.ok()) state.SkipWithError(r.error().ToString().c_str());
        benchmark::DoNotOptimize(r);
    }
    // Throughput counts the raw stream's bytes here, whereas the text benchmark counts characters
    // of record text, so compare the times rather than the byte rates.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_DecodeRecordStreamByGraph)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Runs f the given number of times and returns the middle duration, which a few slow runs hardly
// move. With 31 runs that is index 15, the sixteenth shortest; an even count gives the upper of
// the two middle ones. runs must be at least 1.
template <class F>
double MedianMicros(F&& f, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Appends the command's standard output to out without clearing it, so a caller that reuses the
// string must empty it first. Output is read to its end before pclose waits for the process, and
// only a normal exit with code 0 counts as success.
bool RunCommand(const std::string& command, std::string& out) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    return pclose(pipe) == 0;
}

// Compiles the checker program with mcs and lets it time BinaryFormatter on the same record text.
void BM_MonoBinaryFormatterComparison(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / "voltmere-persistence-bench";
    fs::create_directories(work);
    const fs::path source = fs::path(VOLTMERE_ASSETS_DIR) / ".." / "tests" / "nrbf-check" / "NrbfCheck.cs";
    const fs::path exe = work / "Assembly-CSharp.exe";
    const fs::path textFile = work / "big.txt";
    const std::string text = persistence::EncodeRecordText(BigRecord());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before mono opens it.
    std::ofstream(textFile) << text;
    std::string out;
    // Redirecting standard error into the pipe puts the compiler's messages in out, where the skip
    // message below can show them.
    if (!RunCommand("mcs -nologo -out:'" + exe.string() + "' '" + source.string() + "' 2>&1", out)) {
        state.SkipWithError(("mono's mcs is not available: " + out).c_str());
        // Once the error is set, this loop makes no passes.
        for (auto _ : state) {}
        return;
    }
    for (auto _ : state) {
        // Drops whatever mcs printed, since the parsing below expects the timings at the very
        // start of the text.
        out.clear();
        if (!RunCommand("mono '" + exe.string() + "' time '" + textFile.string() + "' 31", out)) {
            state.SkipWithError(("the mono checker failed: " + out).c_str());
            break;
        }
    }
    double monoEncode = 0, monoDecode = 0;
    // Both numbers must be read, so a result of 1 or 0 is reported together with the raw output.
    if (std::sscanf(out.c_str(), "encode_us=%lf decode_us=%lf", &monoEncode, &monoDecode) != 2) {
        state.SkipWithError(("unexpected checker output: " + out).c_str());
        return;
    }
    // The record already exists by now, because the text above was made from it, so building it
    // cannot slow the first run.
    const double oursEncode = MedianMicros([] { benchmark::DoNotOptimize(persistence::EncodeRecordText(BigRecord())); }, 31);
    const double oursDecode = MedianMicros([&] { benchmark::DoNotOptimize(persistence::DecodeRecordText(text)); }, 31);
    state.counters["ours_encode_us"] = oursEncode;
    state.counters["ours_decode_us"] = oursDecode;
    state.counters["mono_encode_us"] = monoEncode;
    state.counters["mono_decode_us"] = monoDecode;
    // A ratio above 1 means mono took longer: 600 against 200 microseconds gives 3.
    state.counters["mono_over_ours_encode"] = monoEncode / oursEncode;
    state.counters["mono_over_ours_decode"] = monoDecode / oursDecode;
}
// One iteration is enough because the compared figures are the counters, not the time of the loop,
// which covers the whole mono process.
BENCHMARK(BM_MonoBinaryFormatterComparison)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
