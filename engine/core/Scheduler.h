// Keeps running routines and delayed calls, and resumes them when their wait is over.
// Sleeping entries sit in timer wheels ordered by (due time, serial), so a frame costs only
// what is due: the number of sleepers does not matter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/TimerWheel.h"

namespace engine {

class Component;

// Identifies one started routine; stale once the routine ends or is stopped.
struct RoutineId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const RoutineId&) const = default;
};

// What a component has started, once it starts a second routine or a delayed call.
struct OwnedRoutines {
    RoutineId routine;             // the first, while no later one is listed
    std::vector<RoutineId> later;  // the others, in start order
    std::vector<uint32_t> invokes;
};

// A component's word for what it has started: nothing, its one routine in place (most start
// none or one, each plant its once-a-second step), or its OwnedRoutines. A routine in place is
// tagged by the low bit, which a list's address never has.
class OwnedWord {
public:
    OwnedWord() = default;
    OwnedWord(const OwnedWord&) = delete;
    OwnedWord& operator=(const OwnedWord&) = delete;
    ~OwnedWord() { delete list(); }

    // The list, or null while there is none.
    OwnedRoutines* list() const {
        return bits_ & kInPlace ? nullptr : reinterpret_cast<OwnedRoutines*>(uintptr_t(bits_));
    }
    // The routine in place; a never-running id when there is none.
    RoutineId routine() const {
        return bits_ & kInPlace ? RoutineId{uint32_t(bits_) >> 1, uint32_t(bits_ >> 32)} : RoutineId{};
    }
    // Only while there is no list. Slot indices fit in 31 bits, as in a Timer.
    void SetRoutine(RoutineId id) {
        bits_ = uint64_t(id.generation) << 32 | uint64_t(id.index) << 1 | kInPlace;
    }
    // Empties the word of the routine in place, handing it back.
    RoutineId TakeRoutine() {
        const RoutineId id = routine();
        if (bits_ & kInPlace) bits_ = 0;
        return id;
    }
    // The list, made (holding the routine in place first) if there was none.
    OwnedRoutines& MakeList();

private:
    static constexpr uint64_t kInPlace = 1;
    uint64_t bits_ = 0;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts `routine` for `owner` and runs it up to its first wait.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    bool Running(RoutineId id) const;

    // Delayed call of `fn` after `delay` game seconds, then every `repeat` seconds when repeat > 0.
    void Invoke(Component* owner, std::string name, std::function<void()> fn, double delay,
                double repeat = 0);
    // Cancels the owner's pending calls with that name (empty name: all of them).
    void CancelInvoke(Component* owner, const std::string& name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    // How many delayed calls the owner's list holds: its pending ones.
    size_t ListedInvokes(const Component* owner) const;

    // Stops every routine of the owner; StopAll also cancels its delayed calls.
    void StopRoutines(Component* owner);
    void StopAll(Component* owner);

    // Frame phases, driven by the Engine. A wait that begins during a phase is never
    // finished in that same phase; next-frame and condition waits begun in frame F are
    // first looked at in frame F + 1.
    void BeginFrame(int64_t gameNanos, int64_t realNanos, int64_t frame);
    void RunDue();
    void RunEndOfFrame();

    size_t RunningCount() const { return running_; }

    // Called by the awaiters, for the slot being resumed.
    void Suspend(coro::coroutine_handle<> at, WaitAwaiter& wait);
    void Finished();


private:
    struct Slot {
        Routine::Handle top;
        coro::coroutine_handle<> resumeAt;
        Component* owner = nullptr;
        uint32_t generation = 1;
        bool conditionIsUntil = true;
        bool live = false;
        bool finished = false;
        bool stopRequested = false;
    };
    struct InvokeCall {
        Component* owner = nullptr;
        std::string name;
        std::function<void()> fn;
        double repeat = 0;
        uint32_t generation = 1;
        bool live = false;
    };
    struct Waiter {
        int64_t frame;  // when the wait began
        uint32_t index;
        uint32_t generation;
    };

    void Own(OwnedWord& owned, RoutineId id);
    uint32_t AllocSlot();
    void FreeSlot(uint32_t index);
    uint32_t AllocInvoke();
    void Unlist(Component* owner, uint32_t index);
    void Resume(uint32_t index);
    const Slot* SlotAhead(const TimerWheel& timers, size_t k) const;
    void Prefetch(const TimerWheel& timers) const;
    void RunTimers(TimerWheel& timers, int64_t now, uint64_t before);
    void RunWaiters(std::vector<Waiter>& list, bool conditions);
    void RunEndWaiters();
    bool Current(uint32_t index, uint32_t generation) const {
        return index < slots_.size() && slots_[index].live && slots_[index].generation == generation;
    }

    std::vector<Slot> slots_;                           // small: resuming reads only these
    // A waiting slot's WaitUntil / WaitWhile test: few slots wait on one, so not a column of slots_.
    std::unordered_map<uint32_t, std::function<bool()>> conditionOf_;
    std::vector<uint32_t> freeSlots_;
    std::vector<InvokeCall> invokes_;
    std::vector<uint32_t> freeInvokes_;
    TimerWheel gameTimers_, realTimers_;
    std::vector<Waiter> nextFrame_, endOfFrame_, conditions_, scratch_;
    uint64_t serial_ = 0;
    int64_t gameNow_ = 0, realNow_ = 0, frame_ = 0;
    size_t running_ = 0;
    std::vector<uint32_t> resuming_;  // slots being resumed, innermost last
};

}  // namespace engine
