// The sleeping timers of one clock, handed out in exact (due time, serial) order.
// A ring of buckets one 60 Hz frame wide holds the next seventeen seconds; later timers wait
// in a heap and move into the ring as it turns. Only the bucket being drained is ever
// sorted, so a frame costs what is due, not what sleeps. Only the buckets in use hold
// storage: a drained bucket hands its vector to a few spares, which the next bucket to get a
// timer takes, so the same warm storage goes round the ring.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// 24 bytes: the index, generation and kind share one word.
struct Timer {
    int64_t due;
    uint64_t serial;
    uint64_t index : 31;
    uint64_t generation : 32;
    uint64_t isInvoke : 1;
};

class TimerWheel {
public:
    TimerWheel();

    void Push(const Timer& timer) {
        if ((timer.due >> kShift) >= cursor_ + kSlots) {
            PushFar(timer);
            return;
        }
        Place(timer);
    }
    // The earliest timer if it is due by `now`, else null. Valid until the next Push or Pop.
    const Timer* PeekDue(int64_t now) {
        if (head_ < cursorSize_ && cursorSorted_) {
            const Timer& first = Bucket(cursor_)[head_];
            return first.due <= now ? &first : nullptr;
        }
        return PeekSlow(now);
    }
    // Removes the timer PeekDue returned.
    void Pop() {
        ++head_;
        --nearCount_;
        if (head_ >= cursorSize_) Drained();
    }
    // The timer `k` places after the one PeekDue returned, when it is in the same bucket (for
    // fetching what it will touch ahead of time); null otherwise. It may not be due yet.
    const Timer* Ahead(size_t k) const {
        return cursorSorted_ && head_ + k < cursorSize_ ? &slots_[size_t(cursor_ & (kSlots - 1))][head_ + k] : nullptr;
    }
    size_t size() const { return nearCount_ + far_.size(); }
    // Buckets' vectors kept for reuse (for tests: the ring does not hold one per bucket).
    size_t SpareCount() const { return spares_.size(); }
    // Buckets that hold storage, spares included.
    size_t StorageCount() const;

private:
    static constexpr int kShift = 24;  // 16.8 ms buckets
    static constexpr int64_t kSlots = 1024;
    static constexpr size_t kMaxSpares = 64;

    std::vector<Timer>& Bucket(int64_t bucket) { return slots_[size_t(bucket & (kSlots - 1))]; }
    void PushFar(const Timer& timer);
    void Place(const Timer& timer);
    void PlaceInCursor(const Timer& timer);
    const Timer* PeekSlow(int64_t now);
    void Drained();
    int64_t NextOccupied() const;
    void MoveCursor(int64_t bucket);

    std::array<std::vector<Timer>, kSlots> slots_;
    std::array<uint64_t, kSlots / 64> occupied_{};
    std::vector<std::vector<Timer>> spares_;  // drained buckets' storage, warmest last
    std::vector<Timer> far_;  // heap of timers beyond the ring, earliest at the front
    int64_t cursor_ = 0;      // the bucket being drained; no timer is in an earlier one
    size_t head_ = 0;         // the cursor bucket's next timer
    size_t cursorSize_ = 0;   // the cursor bucket's length
    bool cursorSorted_ = true;
    size_t nearCount_ = 0;
};

}  // namespace engine
