// The bucket ring, its occupancy bits, the spare bucket storage and the heap beyond the ring.
#include "engine/core/TimerWheel.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

bool Earlier(const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.serial < b.serial; }
bool Later(const Timer& a, const Timer& b) { return Earlier(b, a); }

}  // namespace

TimerWheel::TimerWheel() = default;

size_t TimerWheel::StorageCount() const {
    return spares_.size() + size_t(std::count_if(slots_.begin(), slots_.end(),
                                                 [](const std::vector<Timer>& list) { return list.capacity() > 0; }));
}

void TimerWheel::PushFar(const Timer& timer) {
    far_.push_back(timer);
    std::push_heap(far_.begin(), far_.end(), Later);
}

void TimerWheel::Place(const Timer& timer) {
    // A timer already overdue joins the bucket being drained, in its place by order.
    const int64_t bucket = std::max(timer.due >> kShift, cursor_);
    std::vector<Timer>& list = Bucket(bucket);
    if (list.capacity() == 0 && !spares_.empty()) {
        list.swap(spares_.back());
        spares_.pop_back();
    }
    if (bucket == cursor_) {
        PlaceInCursor(timer);
    } else {
        list.push_back(timer);
    }
    const size_t slot = size_t(bucket & (kSlots - 1));
    occupied_[slot / 64] |= uint64_t(1) << (slot % 64);
    ++nearCount_;
}

void TimerWheel::PlaceInCursor(const Timer& timer) {
    std::vector<Timer>& list = Bucket(cursor_);
    // A wait begun while this bucket is drained is usually the latest yet: no search.
    if (!cursorSorted_ || list.empty() || !Earlier(timer, list.back())) {
        list.push_back(timer);
    } else {
        list.insert(std::upper_bound(list.begin() + long(head_), list.end(), timer, Earlier), timer);
    }
    ++cursorSize_;
}

const Timer* TimerWheel::PeekSlow(int64_t now) {
    const int64_t nowBucket = now >> kShift;
    for (;;) {
        std::vector<Timer>& list = Bucket(cursor_);
        if (head_ < list.size()) {
            if (!cursorSorted_) {
                // Waits begun in one frame arrive already in order: usually nothing to sort.
                if (!std::is_sorted(list.begin(), list.end(), Earlier)) std::sort(list.begin(), list.end(), Earlier);
                cursorSorted_ = true;
            }
            const Timer& first = list[head_];
            return first.due <= now ? &first : nullptr;
        }
        if (cursor_ >= nowBucket) return nullptr;
        int64_t next = nowBucket;
        if (nearCount_ > 0) next = std::min(next, NextOccupied());
        if (!far_.empty()) next = std::min(next, far_.front().due >> kShift);
        MoveCursor(next);
    }
}

void TimerWheel::Drained() {
    std::vector<Timer>& list = Bucket(cursor_);
    list.clear();
    head_ = 0;
    cursorSize_ = 0;
    const size_t slot = size_t(cursor_ & (kSlots - 1));
    occupied_[slot / 64] &= ~(uint64_t(1) << (slot % 64));
    if (spares_.size() < kMaxSpares) {
        spares_.emplace_back().swap(list);
    } else {
        std::vector<Timer>().swap(list);
    }
}

int64_t TimerWheel::NextOccupied() const {
    // The cursor's own bucket is empty here; look at the ones after it, round the ring.
    const size_t start = size_t(cursor_ & (kSlots - 1));
    for (size_t step = 1; step < size_t(kSlots); ) {
        const size_t slot = (start + step) & size_t(kSlots - 1);
        const uint64_t bits = occupied_[slot / 64] >> (slot % 64);
        if (bits) return cursor_ + int64_t(step) + std::countr_zero(bits);
        step += 64 - slot % 64;
    }
    return cursor_ + kSlots;
}

void TimerWheel::MoveCursor(int64_t bucket) {
    cursor_ = bucket;
    head_ = 0;
    cursorSize_ = Bucket(bucket).size();
    cursorSorted_ = false;
    while (!far_.empty() && (far_.front().due >> kShift) < cursor_ + kSlots) {
        std::pop_heap(far_.begin(), far_.end(), Later);
        const Timer timer = far_.back();
        far_.pop_back();
        Place(timer);
    }
}

}  // namespace engine
