// Frame cost with many sleeping routines and a thousand per-frame updates; the tween phase.
#include <benchmark/benchmark.h>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"

using namespace engine;

namespace {

struct OncePerSecond : Component {
    double sum = 0;
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        for (;;) {
            sum += 1.5;
            co_await Wait(1.0);
        }
    }
};

struct EveryFrame : Component {
    double sum = 0;
    void Update() override { sum += Time::deltaTime(); }
};

void BM_Frame(benchmark::State& state) {
    Engine engine;
    const int sleepers = int(state.range(0));
    for (int i = 0; i < 1000; ++i) engine.CreateObject("office").AddComponent<EveryFrame>();
    // Buildings appear over time, so their once-a-second steps fall in different frames.
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = frame * sleepers / 60; i < (frame + 1) * sleepers / 60; ++i) {
            engine.CreateObject("plant").AddComponent<OncePerSecond>();
        }
        engine.RunFrame();
    }
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.counters["routines"] = double(engine.scheduler().RunningCount());
}

}  // namespace

BENCHMARK(BM_Frame)->Arg(1000)->Arg(15000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

namespace {

struct Sleeper : Component {
    void Start() override { StartRoutine(Sleep()); }
    Routine Sleep() { co_await Wait(1e6); }
};

// Only what is due costs anything: the same frame with 1,000 or 15,000 sleepers.
void BM_FrameWithSleepers(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < int(state.range(0)); ++i) engine.CreateObject("s").AddComponent<Sleeper>();
    for (int i = 0; i < 1000; ++i) engine.CreateObject("office").AddComponent<EveryFrame>();
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
}

}  // namespace

BENCHMARK(BM_FrameWithSleepers)->Arg(1000)->Arg(15000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

namespace {

// A map's thousands of short eases have ended and one looping tween, made last, still runs:
// the tween phase costs what runs, not the slots the busy start left behind.
void BM_TweenPhaseAfterABusyStart(benchmark::State& state) {
    Engine engine;
    GameObject& g = engine.CreateObject("tweened");
    TweenSystem& tweens = *engine.services().tweens;
    for (int i = 0; i < int(state.range(0)); ++i) tweens.Custom(g, 0.1f, [](float) {});
    float last = 0;
    tweens.Custom(g, 8, [&last](float k) { last = k; }).SetLoops(-1);
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    for (auto _ : state) tweens.Advance(1.0 / 60, 1.0 / 60);
    benchmark::DoNotOptimize(last);
    state.counters["running"] = double(tweens.activeCount());
}

}  // namespace

BENCHMARK(BM_TweenPhaseAfterABusyStart)->Arg(15000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
