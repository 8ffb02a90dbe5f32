// The order of events inside a frame, and exact game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Runs an engine frame by frame and checks what happened through hook names in g_log, times noted
// by routines and flags kept by components. The log is shared by the tests in this process, so
// FrameTest clears it before each one. Time moves in fixed steps of 1/60 s unless a test sets
// another, and the first frame runs at time 0; the frame counts below rest on both.
std::vector<std::string> g_log;

// Logs each hook as label, dot, hook name. The ordering test splits a line at its first dot, so a
// label must not contain one.
struct Recorder : Component {
    std::string label;
    explicit Recorder(std::string l) : label(std::move(l)) {}
    void Awake() override { g_log.push_back(label + ".Awake"); }
    void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
    void Start() override { g_log.push_back(label + ".Start"); }
    void Update() override { g_log.push_back(label + ".Update"); }
    void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};

// The static kExecutionOrder places the type among the others. Recorder itself declares none and
// runs between Early and Late.
struct Early : Recorder {
    static constexpr int kExecutionOrder = -10;
    Early() : Recorder("early") {}
};
struct Late : Recorder {
    static constexpr int kExecutionOrder = 10;
    Late() : Recorder("late") {}
};

// "First step at once, then one step per second."
struct Ticker : Component {
    std::vector<double> steps;
    void Start() override { StartRoutine(Tick()); }
    // Notes the time before each wait, so the first entry comes in the frame that runs Start. The
    // loop has no exit of its own; deactivating the object is what stops it.
    Routine Tick() {
        for (;;) {
            steps.push_back(Time::time());
            co_await Wait(1.0);
        }
    }
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Engine engine;
};

}  // namespace

TEST_F(FrameTest, HooksRunInExecutionOrderAndStartPrecedesFirstUpdate) {
    GameObject& a = engine.CreateObject("a");
    // Batch holds the hooks back until both components are added. That is why Early wakes first
    // although Late was added first.
    engine.Batch([&] {
        a.AddComponent<Late>();
        a.AddComponent<Early>();
    });
    engine.RunFrame();
    const std::vector<std::string> expected = {
        "early.Awake", "early.OnEnable", "late.Awake",  "late.OnEnable",    "early.Start",
        "late.Start",  "early.Update",   "late.Update", "early.LateUpdate", "late.LateUpdate"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(FrameTest, RoutineStepsExactlyOnWholeSeconds) {
    auto* t = engine.CreateObject("t").AddComponent<Ticker>();
    for (int i = 0; i < 60 * 3; ++i) engine.RunFrame();  // t = 0 … 179/60
    // The doubles are compared exactly, so a step that drifted off the whole second would fail.
    EXPECT_EQ(t->steps, (std::vector<double>{0.0, 1.0, 2.0}));
}

TEST_F(FrameTest, AnHourOfFramesStepsAOncePerSecondRoutine3600Times) {
    auto* t = engine.CreateObject("t").AddComponent<Ticker>();
    engine.RunFrame();  // first step at once
    const size_t first = t->steps.size();
    for (int i = 0; i < 60 * 3600; ++i) engine.RunFrame();
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(t->steps.size() - first, 3600u);
    // The first frame ran at 0, so 216000 more end on exactly 3600 s. A step of 1/60 s is not a
    // whole number of nanoseconds: dropping the 2/3 ns left over in each frame would leave the
    // clock 144000 ns short.
    EXPECT_EQ(engine.clock().gameNanos, 3600 * kNanosPerSecond);
}

namespace {
struct MidFrameWaiter : Component {
    double resumedAt = -1;
    int updates = 0;
    void Update() override {
        // With steps of 0.3 s the tenth update runs at 2.7 s, so the wait is due at 3.7 s. The
        // frame at 3.6 s is too early and the one at 3.9 s resumes it, 1.2 s after the start.
        if (++updates == 10) StartRoutine(WaitOne());
    }
    Routine WaitOne() {
        const double started = Time::time();
        co_await Wait(1.0);
        resumedAt = Time::time() - started;
    }
};
}  // namespace

TEST_F(FrameTest, WaitStartedMidFrameResumesOnFirstFrameAtOrAfterDue) {
    engine.SetFixedStep(FixedStep::FromSeconds(0.3));
    auto* w = engine.CreateObject("w").AddComponent<MidFrameWaiter>();
    for (int i = 0; i < 20; ++i) engine.RunFrame();
    // Due 1.0 s after start; frames come every 0.3 s, so the first at or after is 1.2 s.
    EXPECT_NEAR(w->resumedAt, 1.2, 1e-9);
}

namespace {
struct SelfDestroyer : Component {
    Ref<GameObject> victim;
    bool seenAfterDestroy = false;
    void Update() override {
        if (victim) {
            engine().Destroy(*victim);
            // Read straight after Destroy, in the same update, to show that the reference still
            // holds.
            seenAfterDestroy = static_cast<bool>(victim);
        }
    }
};
struct SeesVictim : Component {
    // Later than SelfDestroyer, which has no order of its own, so the first entry is taken after
    // Destroy was called.
    static constexpr int kExecutionOrder = 5;
    Ref<GameObject> victim;
    std::vector<bool> seen;
    void Update() override { seen.push_back(static_cast<bool>(victim)); }
};
}  // namespace

TEST_F(FrameTest, DestroyedInUpdateStaysForTheFrameAndIsGoneNextFrame) {
    GameObject& victim = engine.CreateObject("victim");
    victim.AddComponent<Recorder>("victim");
    auto* killer = engine.CreateObject("killer").AddComponent<SelfDestroyer>();
    auto* watcher = engine.CreateObject("watcher").AddComponent<SeesVictim>();
    killer->victim = &victim;
    watcher->victim = &victim;
    engine.RunFrame();
    EXPECT_TRUE(killer->seenAfterDestroy);
    EXPECT_EQ(watcher->seen, std::vector<bool>{true});
    // The victim also logs its LateUpdate, so OnDestroy as the last line shows that removal waits
    // until the updates are over.
    EXPECT_EQ(g_log.back(), "victim.OnDestroy");
    engine.RunFrame();
    EXPECT_EQ(watcher->seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine.Find("victim"), nullptr);
}

TEST_F(FrameTest, DelayedDestroyHappensAtEndOfTheFrameWhenDelayRunsOut) {
    GameObject& g = engine.CreateObject("g");
    // The checks go through this reference because g itself must not be used once the object is
    // destroyed.
    Ref<GameObject> ref(&g);
    engine.Destroy(g, 0.5);
    for (int i = 0; i < 30; ++i) engine.RunFrame();  // up to t = 29/60
    EXPECT_TRUE(ref);
    engine.RunFrame();  // t = 0.5
    EXPECT_FALSE(ref);
}

TEST_F(FrameTest, DeactivatedObjectsRoutinesStop) {
    GameObject& g = engine.CreateObject("g");
    auto* t = g.AddComponent<Ticker>();
    engine.RunFrame();
    g.SetActive(false);
    for (int i = 0; i < 180; ++i) engine.RunFrame();
    EXPECT_EQ(t->steps.size(), 1u);
    g.SetActive(true);  // routines do not come back by themselves
    for (int i = 0; i < 180; ++i) engine.RunFrame();
    EXPECT_EQ(t->steps.size(), 1u);
    // The routine has been dropped, not paused, so nothing is left to run after the object is
    // active again.
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

// Ties in execution order go by creation, kept in 32 bits: just before the count would wrap,
// every component is numbered again in the order it had.
TEST_F(FrameTest, CreationOrderHoldsAcrossTheRenumberingBeforeTheWrap) {
    // Collects the labels that logged one hook, in log order and separated by spaces:
    // "early.Awake" then "b.Awake" gives "early b" for "Awake".
    auto order = [](const std::string& hook) {
        std::string labels;
        for (const std::string& line : g_log) {
            const size_t dot = line.find('.');
            if (line.substr(dot + 1) != hook) continue;
            labels += (labels.empty() ? "" : " ") + line.substr(0, dot);
        }
        return labels;
    };
    GameObject& g = engine.CreateObject("g");
    g.AddComponent<Recorder>("a");
    g.AddComponent<Late>();
    engine.RunFrame();  // both in the updates, sorted
    engine.SkipSerialsTo(UINT32_MAX - 1);
    // Forgets the hooks of a and late from the first frame, so that Awake and Start below list
    // only the four new components.
    g_log.clear();
    engine.Batch([&] {
        g.AddComponent<Recorder>("b");
        g.AddComponent<Recorder>("c");  // would take the last number: all are renumbered first
        g.AddComponent<Recorder>("d");
        g.AddComponent<Early>();
    });
    engine.RunFrame();
    EXPECT_EQ(order("Awake"), "early b c d");
    EXPECT_EQ(order("Start"), "early b c d");
    // Here a is the oldest of the components without an order and must stay ahead of b after the
    // renumbering. Execution order still comes first, so early leads though it was added last.
    EXPECT_EQ(order("Update"), "early a b c d late");
}

TEST_F(FrameTest, TwoRunsWithTheSameSeedAreIdentical) {
    // Each run has its own engine, so no random state carries over and the seed alone accounts for
    // equal or different results.
    auto run = [](uint64_t seed) {
        Engine e;
        e.Seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 100; ++i) {
            e.RunFrame();
            out.push_back(e.RandomRange(0.0f, 1.0f));
        }
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}
