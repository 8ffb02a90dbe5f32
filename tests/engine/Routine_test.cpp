// Routine waits, nesting, stopping, and delayed calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    Host* host = engine.CreateObject("host").AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
};

Routine Record(std::vector<std::string>& log, WaitAwaiter wait, std::string label) {
    log.push_back(label + ":begin");
    co_await std::move(wait);
    log.push_back(label + ":end@" + std::to_string(Time::frameCount()));
}

}  // namespace

TEST_F(RoutineTest, EachWaitKindResumesWhenItShould) {
    std::vector<std::string> log;
    engine.SetTimeScale(0.5);
    host->StartRoutine(Record(log, NextFrame(), "next"));
    host->StartRoutine(Record(log, Wait(1.0), "game"));      // 2 real seconds at half speed
    host->StartRoutine(Record(log, WaitReal(1.0), "real"));  // 60 frames
    bool flag = false;
    host->StartRoutine(Record(log, WaitUntil([&] { return flag; }), "until"));
    Frames(1);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log[4], "next:end@1");  // began before frame 1, so frame 1 resumes it
    Frames(9);
    flag = true;
    Frames(1);
    Frames(120);
    const std::vector<std::string> expected = {"next:begin",  "game:begin",     "real:begin",
                                               "until:begin", "next:end@1",     "until:end@11",
                                               "real:end@61", "game:end@121"};
    EXPECT_EQ(log, expected);
}

TEST_F(RoutineTest, WaitUntilBegunThisFrameIsFirstTestedNextFrame) {
    int tests = 0;
    std::vector<std::string> log;
    host->StartRoutine(Record(log, WaitUntil([&] { return ++tests > 0; }), "c"));
    EXPECT_EQ(tests, 0);
    Frames(1);
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(log.back(), "c:end@1");
}

namespace {
Routine Inner(std::vector<int>& steps) {
    steps.push_back(2);
    co_await Wait(1.0);
    steps.push_back(3);
}
Routine Outer(std::vector<int>& steps) {
    steps.push_back(1);
    co_await Inner(steps);
    steps.push_back(4);
    co_await EndOfFrame();
    steps.push_back(5);
}
}  // namespace

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    std::vector<int> steps;
    host->StartRoutine(Outer(steps));
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    Frames(61);  // t = 1.0 on frame 61
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingAndDestroyingEndRoutines) {
    std::vector<int> steps;
    RoutineId id = host->StartRoutine(Outer(steps));
    host->StopRoutine(id);
    Frames(120);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));

    std::vector<int> again;
    host->StartRoutine(Outer(again));
    engine.Destroy(host->gameObject());
    Frames(120);
    EXPECT_EQ(again, (std::vector<int>{1, 2}));
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

// The owner keeps its first routine in place and the rest in a list: stopping must reach both,
// after ended routines gave up their place and after the list was pruned.
TEST_F(RoutineTest, StopAllRoutinesReachesEveryRunningRoutine) {
    std::vector<std::string> log;
    host->StartRoutine(Record(log, NextFrame(), "short"));
    Frames(1);  // ended: the next routine takes its place
    host->StartRoutine(Record(log, Wait(10), "first"));
    host->StartRoutine(Record(log, NextFrame(), "brief"));
    for (int i = 0; i < 9; ++i) host->StartRoutine(Record(log, Wait(10), "long"));
    Frames(1);  // "brief" ended
    host->StartRoutine(Record(log, Wait(10), "last"));  // prunes the list
    EXPECT_EQ(engine.scheduler().RunningCount(), 11u);
    host->StopAllRoutines();
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
    Frames(700);
    auto ended = [](const std::string& line) { return line.find(":end") != line.npos; };
    EXPECT_EQ(std::count_if(log.begin(), log.end(), ended), 2);  // "short" and "brief" only
}

// A lone routine is kept in the owner's own word; a second routine or a delayed call moves it
// into a list. Either way a stop must reach the routine that was in place, and only it.
TEST_F(RoutineTest, TheRoutineKeptInPlaceIsReachedAfterASecondRoutineOrADelayedCall) {
    std::vector<std::string> log;
    const RoutineId first = host->StartRoutine(Record(log, Wait(10), "first"));
    const RoutineId second = host->StartRoutine(Record(log, Wait(10), "second"));
    host->StopRoutine(first);
    EXPECT_FALSE(engine.scheduler().Running(first));
    EXPECT_TRUE(engine.scheduler().Running(second));
    host->StartRoutine(Record(log, Wait(10), "third"));
    host->StopAllRoutines();
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);

    auto* other = engine.CreateObject("other").AddComponent<Host>();
    const RoutineId inPlace = other->StartRoutine(Record(log, Wait(10), "in place"));
    int calls = 0;
    other->Invoke("call", [&] { ++calls; }, 0.5);
    other->StopAllRoutines();  // the delayed call stays
    EXPECT_FALSE(engine.scheduler().Running(inPlace));
    EXPECT_TRUE(other->IsInvoking("call"));
    Frames(700);
    EXPECT_EQ(calls, 1);
    auto ended = [](const std::string& line) { return line.find(":end") != line.npos; };
    EXPECT_EQ(std::count_if(log.begin(), log.end(), ended), 0);
}

namespace {
Routine EndsAtOnce(std::vector<std::string>& log) {
    log.push_back("at once");
    co_return;
}
Routine StartsOthers(Host* host, std::vector<std::string>& log) {
    host->StartRoutine(Record(log, NextFrame(), "inner"));
    host->StartRoutine(EndsAtOnce(log));
    co_await Wait(1.0);
    log.push_back("outer:end@" + std::to_string(Time::frameCount()));
}
}  // namespace

// A wait or an end belongs to the innermost routine being resumed: routines started inside
// another's step wait and end on their own, and the one that started them goes on.
TEST_F(RoutineTest, RoutinesStartedInsideAStepWaitAndEndOnTheirOwn) {
    std::vector<std::string> log;
    host->StartRoutine(StartsOthers(host, log));
    EXPECT_EQ(engine.scheduler().RunningCount(), 2u);
    Frames(61);
    const std::vector<std::string> expected = {"inner:begin", "at once", "inner:end@1",
                                               "outer:end@61"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

namespace {
struct StopsItself : Component {
    int steps = 0;
    Routine Loop() {
        for (;;) {
            ++steps;
            if (steps == 3) StopAllRoutines();
            co_await NextFrame();
        }
    }
};
}  // namespace

TEST_F(RoutineTest, ARoutineCanStopItself) {
    auto* s = engine.CreateObject("s").AddComponent<StopsItself>();
    s->StartRoutine(s->Loop());
    Frames(10);
    EXPECT_EQ(s->steps, 3);
}

TEST_F(RoutineTest, InvokeCancelInvokeAndRepeat) {
    std::vector<int64_t> fired;
    host->Invoke("once", [&] { fired.push_back(Time::frameCount()); }, 0.5);
    host->Invoke("cancelled", [&] { fired.push_back(-1); }, 0.25);
    host->Invoke("every", [&] { fired.push_back(1000 + Time::frameCount()); }, 1.0, 1.0);
    host->CancelInvoke("cancelled");
    EXPECT_TRUE(host->IsInvoking("once"));
    Frames(150);
    EXPECT_EQ(fired, (std::vector<int64_t>{31, 1061, 1121}));
    EXPECT_FALSE(host->IsInvoking("once"));
    host->CancelInvoke();
    Frames(120);
    EXPECT_EQ(fired.size(), 3u);
}

// A call that has run leaves its owner's list: an owner that keeps calling (an icon wiggling
// while it waits for a tap) holds only its pending calls, however long the game runs.
TEST_F(RoutineTest, ACallThatHasRunLeavesItsOwnersList) {
    int wiggles = 0, again = 0;
    host->Invoke("every", [] {}, 1.0, 1.0);
    std::function<void()> callsAgain = [&] {
        if (++again < 50) host->Invoke("again", callsAgain, 0.1);
    };
    host->Invoke("again", callsAgain, 0.1);
    for (int round = 0; round < 100; ++round) {
        host->Invoke("Wiggle", [&] { ++wiggles; }, 0.1);
        Frames(10);
    }
    EXPECT_EQ(wiggles, 100);
    EXPECT_EQ(again, 50);
    EXPECT_EQ(engine.scheduler().ListedInvokes(host), 1u);  // the repeating call
    EXPECT_TRUE(host->IsInvoking("every"));
    EXPECT_FALSE(host->IsInvoking("Wiggle"));
    host->CancelInvoke();
    EXPECT_EQ(engine.scheduler().ListedInvokes(host), 0u);
}

TEST(RoutineCost, SleepingRoutinesAreNotVisitedEachFrame) {
    Engine engine;
    auto* host = engine.CreateObject("h").AddComponent<Host>();
    int resumed = 0;
    auto sleeper = [&]() -> Routine {
        co_await Wait(1e6);
        ++resumed;
    };
    for (int i = 0; i < 1000; ++i) host->StartRoutine(sleeper());
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(engine.scheduler().RunningCount(), 1000u);
}
