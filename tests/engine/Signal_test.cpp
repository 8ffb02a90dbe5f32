// The announcement type: listeners in connection order, registrations undone with the listener.
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Signal = engine::Signal<int>;

TEST(Signal, ListenersHearInConnectionOrderUntilTheirConnectionGoes) {
    Signal signal;
    std::vector<int> heard;
    EXPECT_FALSE(signal.Emit(1));  // nobody listened
    Signal::Connection first = signal.Connect([&](int v) { heard.push_back(10 + v); });
    {
        Signal::Connection second = signal.Connect([&](int v) { heard.push_back(20 + v); });
        EXPECT_TRUE(signal.Emit(1));
    }
    // The inner scope has closed and taken the second connection with it, so 2 reaches only the
    // first listener: 12 is added, but no 22.
    signal.Emit(2);
    first.Reset();
    EXPECT_FALSE(signal.Emit(3));
    EXPECT_EQ(heard, (std::vector<int>{11, 21, 12}));
}

TEST(Signal, AListenerGoingOrComingDuringAnAnnouncementIsHeardFromTheNextOn) {
    Signal signal;
    std::vector<int> heard;
    // Both are optional so that the first listener can end the second, and start the late one,
    // from inside its own call.
    std::optional<Signal::Connection> late, second;
    Signal::Connection first = signal.Connect([&](int v) {
        heard.push_back(10 + v);
        second.reset();  // the second is not called any more
        // Connected while 1 is being announced, this listener first hears 2, which gives 32 and no
        // 31. The check on late keeps the second announcement from connecting it again.
        if (!late) late = signal.Connect([&](int w) { heard.push_back(30 + w); });
    });
    second = signal.Connect([&](int v) { heard.push_back(20 + v); });
    signal.Emit(1);
    signal.Emit(2);
    EXPECT_EQ(heard, (std::vector<int>{11, 12, 32}));
}

TEST(Signal, AConnectionMayOutliveItsSignalAndMoveAlong) {
    Signal::Connection kept;
    int calls = 0;
    {
        Signal signal;
        Signal::Connection made = signal.Connect([&](int) { ++calls; });
        kept = std::move(made);
        // The move hands the registration over: made is left empty, yet the listener still hears
        // the next Emit, once.
        EXPECT_FALSE(made.Connected());
        signal.Emit(0);
    }
    EXPECT_FALSE(kept.Connected());
    kept.Reset();  // harmless once the signal is gone
    EXPECT_EQ(calls, 1);
}

}  // namespace
