// The timer wheel hands out timers in exact (due time, serial) order, whatever bucket, ring turn
// or overflow heap they sit in, including timers pushed while it is being drained.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/TimerWheel.h"

namespace engine {
namespace {

constexpr int64_t kSecond = 1'000'000'000;
constexpr int64_t kFrame = kSecond / 60;

struct Push {
    int64_t due;
    uint64_t serial;
};

// Drains everything due by `now`; `during` is pushed after the first timer comes out (as a
// routine resumed by the wheel starts new waits).
std::vector<uint64_t> Drain(TimerWheel& wheel, int64_t now, const std::vector<Push>& during = {}) {
    std::vector<uint64_t> order;
    while (const Timer* t = wheel.PeekDue(now)) {
        order.push_back(t->serial);
        wheel.Pop();
        if (order.size() == 1)
            for (const Push& p : during) wheel.Push({p.due, p.serial, 0, 0, false});
    }
    return order;
}

struct Case {
    std::string name;
    std::vector<Push> before;  // pushed with the wheel at `start`
    int64_t start;             // drained up to here first
    int64_t now;
    std::vector<Push> during;
    std::vector<uint64_t> expected;  // serials handed out at `now`, in order
};

class Order : public ::testing::TestWithParam<Case> {};

TEST_P(Order, DueTimeThenSerial) {
    const Case& c = GetParam();
    TimerWheel wheel;
    EXPECT_TRUE(Drain(wheel, c.start).empty());
    for (const Push& p : c.before) wheel.Push({p.due, p.serial, 0, 0, false});
    EXPECT_EQ(Drain(wheel, c.now, c.during), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Order,
    ::testing::Values(
        Case{"same time: by serial", {{kSecond, 5}, {kSecond, 2}, {kSecond, 9}}, 0, kSecond, {}, {2, 5, 9}},
        Case{"one bucket, times out of order", {{kFrame + 3, 1}, {kFrame + 1, 2}, {kFrame + 2, 3}}, 0, kFrame + 2, {}, {2, 3}},
        Case{"not yet due stays", {{kSecond + 1, 1}, {kSecond, 2}}, 0, kSecond, {}, {2}},
        Case{"far future beyond the ring, with near ones",
             {{3600 * kSecond, 1}, {20 * kSecond, 2}, {kSecond, 3}, {20 * kSecond, 4}}, 0, 3600 * kSecond, {}, {3, 2, 4, 1}},
        Case{"a jump over many turns of the ring", {{90 * kSecond, 1}, {45 * kSecond, 2}}, 0, 100 * kSecond, {}, {2, 1}},
        Case{"pushed while draining, due now: after the older ones", {{kSecond, 1}, {kSecond, 2}}, 0, kSecond,
             {{kSecond, 3}, {kSecond - 5, 4}}, {1, 4, 2, 3}},
        Case{"pushed late (already overdue) into a drained bucket", {{5 * kSecond, 1}}, 4 * kSecond, 5 * kSecond,
             {{3 * kSecond, 2}, {6 * kSecond, 3}}, {1, 2}},
        Case{"the very largest wait", {{INT64_MAX / 2, 1}, {kSecond, 2}}, 0, INT64_MAX / 2, {}, {2, 1}}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

// Against a sorted list, over frames whose length and waits vary (short, across the ring, far
// beyond it), with waits begun while draining.
TEST(TimerWheel, MatchesASortedQueueOverManyFrames) {
    std::mt19937_64 random(7);
    TimerWheel wheel;
    std::vector<Push> reference;
    uint64_t serial = 0;
    int64_t now = 0;
    auto push = [&](int64_t due) {
        wheel.Push({due, serial, 0, 0, false});
        reference.push_back({due, serial++});
    };
    const int64_t waits[] = {0, 1, kFrame, kSecond, 17 * kSecond, 18 * kSecond, 600 * kSecond};
    for (int frame = 0; frame < 3000; ++frame) {
        now += frame % 500 == 499 ? 120 * kSecond : int64_t(random() % uint64_t(2 * kFrame));
        for (int i = 0; i < 3; ++i) push(now + waits[random() % 7] + int64_t(random() % 1000));
        const uint64_t before = serial;
        std::vector<uint64_t> got;
        while (const Timer* t = wheel.PeekDue(now)) {
            if (t->serial >= before) break;
            got.push_back(t->serial);
            wheel.Pop();
            if (random() % 4 == 0) push(now + waits[random() % 3]);
        }
        std::sort(reference.begin(), reference.end(),
                  [](const Push& a, const Push& b) { return a.due != b.due ? a.due < b.due : a.serial < b.serial; });
        std::vector<uint64_t> expected;
        size_t taken = 0;
        while (taken < reference.size() && reference[taken].due <= now && reference[taken].serial < before)
            expected.push_back(reference[taken++].serial);
        ASSERT_EQ(got, expected) << "frame " << frame;
        reference.erase(reference.begin(), reference.begin() + long(taken));
        ASSERT_EQ(wheel.size(), reference.size()) << "frame " << frame;
    }
}

// A drained bucket hands its storage on to the next bucket that gets a timer: turning the ring
// three times with waits a second long keeps about a second's buckets of storage, not one per
// bucket, and reused storage still hands the timers out in order.
TEST(TimerWheel, DrainedBucketsLendTheirStorage) {
    TimerWheel wheel;
    uint64_t serial = 0;
    int64_t now = 0;
    std::vector<uint64_t> got;
    for (int frame = 0; frame < 3000; ++frame) {
        now += kFrame;
        for (int i = 0; i < 3; ++i) wheel.Push({now + kSecond - i, serial++, 0, 0, false});
        while (const Timer* t = wheel.PeekDue(now)) {
            got.push_back(t->serial);
            wheel.Pop();
        }
    }
    std::vector<uint64_t> expected;
    for (uint64_t s = 0; s < serial - wheel.size(); s += 3) expected.insert(expected.end(), {s + 2, s + 1, s});
    EXPECT_EQ(got, expected);
    EXPECT_LE(wheel.StorageCount(), 64u);
    EXPECT_GE(wheel.SpareCount(), 1u);
}

}  // namespace
}  // namespace engine
