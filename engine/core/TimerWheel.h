// The sleeping timers of one clock, handed out in exact (due time, serial) order.
// A ring of buckets one 60 Hz frame wide holds the next seventeen seconds; later timers wait
// in a heap and move into the ring as it turns. Only the bucket being drained is ever
// sorted, so a frame costs what is due, not what sleeps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Timer {
    int64_t due;
    uint64_t serial;
    uint32_t index;
    uint32_t generation;
    bool isInvoke;
};

class TimerWheel {
public:
    TimerWheel();

    void Push(const Timer& timer);
    // The earliest timer if it is due by `now`, else null. Valid until the next Push or Pop.
    const Timer* PeekDue(int64_t now);
    // Removes the timer PeekDue returned.
    void Pop();
    // The timer `k` places after the one PeekDue returned, when it is in the same bucket (for
    // fetching what it will touch ahead of time); null otherwise. It may not be due yet.
    const Timer* Ahead(size_t k) const {
        const std::vector<Timer>& list = slots_[size_t(cursor_ & (kSlots - 1))];
        return cursorSorted_ && head_ + k < list.size() ? &list[head_ + k] : nullptr;
    }
    size_t size() const { return nearCount_ + far_.size(); }

private:
    static constexpr int kShift = 24;  // 16.8 ms buckets
    static constexpr int64_t kSlots = 1024;

    std::vector<Timer>& Bucket(int64_t bucket) { return slots_[size_t(bucket & (kSlots - 1))]; }
    void Place(const Timer& timer);
    int64_t NextOccupied() const;
    void MoveCursor(int64_t bucket);

    std::array<std::vector<Timer>, kSlots> slots_;
    std::array<uint64_t, kSlots / 64> occupied_{};
    std::vector<Timer> far_;  // heap of timers beyond the ring, earliest at the front
    int64_t cursor_ = 0;      // the bucket being drained; no timer is in an earlier one
    size_t head_ = 0;         // the cursor bucket's next timer
    bool cursorSorted_ = true;
    size_t nearCount_ = 0;
};

}  // namespace engine
