// Routine slots, the timer wheels and the frame phases that resume what is due.
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"

namespace engine {

namespace {
// A free entry of a table with a free list: reused if there is one, else appended.
template <class Entry>
uint32_t TakeEntry(std::vector<Entry>& table, std::vector<uint32_t>& freeList) {
    // A reused entry comes back with its old fields, so the caller must set what it relies on. Its
    // generation carries over on purpose: that is what tells old ids from the new use.
    if (!freeList.empty()) {
        const uint32_t i = freeList.back();
        freeList.pop_back();
        return i;
    }
    table.emplace_back();
    return uint32_t(table.size() - 1);
}

// Most waits repeat the one before (a once-a-second step): rounding is the dear part.
double lastSeconds = 0;
int64_t lastNanos = 0;

// Converts and remembers the pair for ToNanos: 1.5 becomes 1,500,000,000. The early returns leave
// the remembered pair alone.
int64_t ToNanosSlow(double seconds) {
    if (!(seconds > 0)) return 0;  // negative and NaN waits end at once
    // 9.0e9 seconds is 9.0e18 ns, just below the int64_t limit of about 9.22e18; anything longer
    // is clamped before llround could overflow.
    if (seconds > 9.0e9) return INT64_MAX / 2;
    lastSeconds = seconds;
    lastNanos = std::llround(seconds * 1e9);
    return lastNanos;
}

// The initial pair 0 and 0 is already a correct answer, and NaN equals nothing, so it reaches the
// slow path.
inline int64_t ToNanos(double seconds) { return seconds == lastSeconds ? lastNanos : ToNanosSlow(seconds); }

// The scheduler resuming a routine now: a routine only runs inside Scheduler::Resume, so its
// waits and its end are told to this one (and to its innermost slot).
Scheduler* resumingNow = nullptr;
}  // namespace

// --- coroutine plumbing ----------------------------------------------------------------

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    // Returning the caller's handle resumes it directly, without deepening the stack. Only a
    // routine nobody awaits ends its slot.
    if (auto caller = h.promise().continuation) return caller;
    resumingNow->Finished();
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    // The nested routine stays in the caller's slot: when it waits, Suspend records its handle as
    // the place to resume, and its end leads back through this continuation.
    handle_.promise().continuation = caller;
    return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) { resumingNow->Suspend(h, *this); }

// --- slots -----------------------------------------------------------------------------

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].live) FreeSlot(i);
    }
}

// The routine in place is read out before bits_ is overwritten by the list's address. The word
// owns the list and deletes it in its destructor.
OwnedRoutines& OwnedWord::MakeList() {
    if (OwnedRoutines* made = list()) return *made;
    auto* made = new OwnedRoutines{routine(), {}, {}};
    bits_ = reinterpret_cast<uintptr_t>(made);
    return *made;
}

uint32_t Scheduler::AllocSlot() { return TakeEntry(slots_, freeSlots_); }

// Timers and waiters of the slot are not searched for; the new generation makes them fail
// Current() when their turn comes. The frame is destroyed last, because destructors of its locals
// may call back into the scheduler and must find the slot already released. `s` is not touched
// after that, as such a call may move slots_.
void Scheduler::FreeSlot(uint32_t index) {
    Slot& s = slots_[index];
    if (!s.live) return;
    s.live = false;
    ++s.generation;
    conditionOf_.erase(index);
    Routine::Handle top = std::exchange(s.top, {});
    s.resumeAt = {};
    s.owner = nullptr;
    --running_;
    freeSlots_.push_back(index);
    if (top) top.destroy();  // destroys nested routines with it
}

RoutineId Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    // An empty routine yields the default id with generation 0, while slots start at generation 1.
    if (!h) return {};
    uint32_t index = AllocSlot();
    Slot& s = slots_[index];
    s.top = h;
    s.resumeAt = h;
    s.owner = owner;
    s.live = true;
    s.finished = false;
    s.stopRequested = false;
    ++running_;
    RoutineId id{index, s.generation};
    // Owned before the first step runs, so that a step which stops its owner's routines also
    // reaches this one. The id is a copy because `s` may dangle once Resume has run; the routine
    // may even have ended by then, leaving the id stale.
    if (owner) Own(owner->owned_, id);
    Resume(index);
    return id;
}

// Uses the cheapest place free: the word itself, then the list's first field, then `later`. The
// first field is refilled only while `later` is empty, which keeps the ids in start order.
void Scheduler::Own(OwnedWord& word, RoutineId id) {
    if (!word.list() && !Running(word.routine())) {
        word.SetRoutine(id);
        return;
    }
    OwnedRoutines& owned = word.MakeList();
    auto& list = owned.later;
    if (list.empty() && !Running(owned.routine)) {
        owned.routine = id;
        return;
    }
    // Ended ids are swept out only when the list has reached 8, so a component that keeps starting
    // short routines does not grow it without end, and short lists skip the sweep.
    if (list.size() >= 8) {
        list.erase(std::remove_if(list.begin(), list.end(), [this](RoutineId r) { return !Running(r); }),
                   list.end());
    }
    list.push_back(id);
}

bool Scheduler::Running(RoutineId id) const { return Current(id.index, id.generation); }

void Scheduler::Stop(RoutineId id) {
    if (!Running(id)) return;
    // The whole stack is searched, not just its top: a routine may stop the one that started it,
    // and a frame must not be destroyed while it is executing.
    if (std::find(resuming_.begin(), resuming_.end(), id.index) != resuming_.end()) {
        slots_[id.index].stopRequested = true;  // it is on the stack: end it when it yields
        return;
    }
    FreeSlot(id.index);
}

// Takes resumeAt out first; Suspend fills it again if the routine waits. Resumes can nest, since a
// running routine may start another, so the outer scheduler is saved and put back. The generation
// is remembered to tell afterwards whether the slot still serves the same routine.
void Scheduler::Resume(uint32_t index) {
    uint32_t generation = slots_[index].generation;
    coro::coroutine_handle<> at = std::exchange(slots_[index].resumeAt, {});
    resuming_.push_back(index);
    Scheduler* const outer = std::exchange(resumingNow, this);
    at.resume();
    resumingNow = outer;
    resuming_.pop_back();
    // Slots may have moved while the routine ran.
    if (Current(index, generation) && (slots_[index].finished || slots_[index].stopRequested)) {
        FreeSlot(index);
    }
}

// Only a flag: the coroutine is still inside at.resume() here, and Resume frees the slot once that
// returns.
void Scheduler::Finished() { slots_[resuming_.back()].finished = true; }

// `at` may be the frame of a nested routine, while the slot is that of the outermost one.
void Scheduler::Suspend(coro::coroutine_handle<> at, WaitAwaiter& wait) {
    const uint32_t index = resuming_.back();
    Slot& s = slots_[index];
    s.resumeAt = at;
    // No wait is queued, as Resume frees the slot as soon as control returns to it.
    if (s.stopRequested) return;
    const uint32_t gen = s.generation;
    const uint64_t serial = serial_++;
    // Timers are due relative to the times set by BeginFrame: with gameNow_ at 2,000,000,000, a
    // one-second wait is due at 3,000,000,000. The other waits are stamped with the current frame.
    switch (wait.kind()) {
        case WaitKind::GameSeconds:
            gameTimers_.Push({gameNow_ + ToNanos(wait.seconds()), serial, index, gen, false});
            break;
        case WaitKind::RealSeconds:
            realTimers_.Push({realNow_ + ToNanos(wait.seconds()), serial, index, gen, false});
            break;
        case WaitKind::NextFrame:
            nextFrame_.push_back({frame_, index, gen});
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back({frame_, index, gen});
            break;
        case WaitKind::Until:
        case WaitKind::While:
            conditionOf_[index] = wait.TakeCondition();
            s.conditionIsUntil = wait.kind() == WaitKind::Until;
            conditions_.push_back({frame_, index, gen});
            break;
        case WaitKind::None:
            break;
    }
}

// --- delayed calls -----------------------------------------------------------------------

uint32_t Scheduler::AllocInvoke() { return TakeEntry(invokes_, freeInvokes_); }

void Scheduler::Invoke(Component* owner, std::string name, std::function<void()> fn, double delay,
                       double repeat) {
    uint32_t index = AllocInvoke();
    InvokeCall& call = invokes_[index];
    call.owner = owner;
    call.name = std::move(name);
    call.fn = std::move(fn);
    call.repeat = repeat;
    call.live = true;
    // With a delay of 0 the call is due at once, but still waits for a RunDue that starts after
    // this serial was given.
    gameTimers_.Push({gameNow_ + ToNanos(delay), serial_++, index, call.generation, true});
    if (owner) owner->owned_.MakeList().invokes.push_back(index);
}

// A call that has run leaves its owner's list, so an owner that keeps calling (an icon that
// wiggles every few seconds) keeps a list as long as its pending calls, not its past ones.
void Scheduler::Unlist(Component* owner, uint32_t index) {
    OwnedRoutines* owned = owner ? owner->owned_.list() : nullptr;
    if (!owned) return;
    std::vector<uint32_t>& list = owned->invokes;
    if (const auto at = std::find(list.begin(), list.end(), index); at != list.end()) list.erase(at);
}

size_t Scheduler::ListedInvokes(const Component* owner) const {
    const OwnedRoutines* owned = owner ? owner->owned_.list() : nullptr;
    return owned ? owned->invokes.size() : 0;
}

// One-shot calls that have run leave their index in the owner's list, so stale indices are dropped
// along the way whatever their name. An index may also be listed twice after reuse; the first
// match cancels the call and the second finds it dead, so the entry is put on the free list only
// once.
void Scheduler::CancelInvoke(Component* owner, const std::string& name) {
    if (!owner || !owner->owned_.list()) return;
    auto& list = owner->owned_.list()->invokes;
    for (auto it = list.begin(); it != list.end();) {
        InvokeCall& call = invokes_[*it];
        const bool stale = !call.live || call.owner != owner;
        if (stale || name.empty() || call.name == name) {
            if (!stale) {
                call.live = false;
                ++call.generation;
                call.fn = nullptr;
                freeInvokes_.push_back(*it);
            }
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
    if (!owner || !owner->owned_.list()) return false;
    for (uint32_t i : owner->owned_.list()->invokes) {
        const InvokeCall& call = invokes_[i];
        // The index may belong to a finished call or by now to another owner, hence both checks
        // before the name.
        if (call.live && call.owner == owner && (name.empty() || call.name == name)) return true;
    }
    return false;
}

void Scheduler::StopRoutines(Component* owner) {
    OwnedRoutines* owned = owner->owned_.list();
    if (!owned) {
        Stop(owner->owned_.TakeRoutine());
        return;
    }
    // The ids are moved out first: stopping runs destructors of frame locals, which could change
    // the owner's lists during the loop.
    const RoutineId first = std::exchange(owned->routine, {});
    const std::vector<RoutineId> later = std::exchange(owned->later, {});
    Stop(first);
    for (RoutineId id : later) Stop(id);
}

void Scheduler::StopAll(Component* owner) {
    StopRoutines(owner);
    CancelInvoke(owner, {});
}

// --- frame phases ---------------------------------------------------------------------

void Scheduler::BeginFrame(int64_t gameNanos, int64_t realNanos, int64_t frame) {
    // Must come before the frame's phases, which compare due times and frame stamps with these
    // values.
    gameNow_ = gameNanos;
    realNow_ = realNanos;
    frame_ = frame;
}

// Resuming is bound by memory: ask for the slots early, then for the frames and the owners (most
// routines read their owner first).
const Scheduler::Slot* Scheduler::SlotAhead(const TimerWheel& timers, size_t k) const {
    const Timer* t = timers.Ahead(k);
    // A delayed call's index refers to invokes_, not slots_, so such timers are passed over.
    return t && !t->isInvoke && t->index < slots_.size() ? &slots_[t->index] : nullptr;
}

void Scheduler::Prefetch(const TimerWheel& timers) const {
    // Two distances make a chain: the slot requested nine timers ahead should have arrived three
    // timers later, when its resumeAt and owner are read to request what they point to.
    // Prefetching does not fault, so addresses past the end of an object do no harm.
    if (const Slot* s = SlotAhead(timers, 9)) __builtin_prefetch(s);
    if (const Slot* s = SlotAhead(timers, 6)) {
        if (const char* frame = static_cast<const char*>(s->resumeAt.address())) {
            __builtin_prefetch(frame);
            __builtin_prefetch(frame + 64);  // the end of a frame that crosses a line
        }
        if (const char* owner = reinterpret_cast<const char*>(s->owner)) {
            __builtin_prefetch(owner);
            __builtin_prefetch(owner + 64);
            __builtin_prefetch(owner + 128);
        }
    }
}

void Scheduler::RunTimers(TimerWheel& timers, int64_t now, uint64_t before) {
    while (const Timer* due = timers.PeekDue(now)) {
        if (due->serial >= before) break;
        const Timer t = *due;
        Prefetch(timers);
        timers.Pop();
        if (!t.isInvoke) {
            if (Current(t.index, t.generation) && slots_[t.index].resumeAt) Resume(t.index);
            continue;
        }
        InvokeCall& call = invokes_[t.index];
        if (!call.live || call.generation != t.generation) continue;
        if (call.repeat > 0) {
            timers.Push({t.due + ToNanos(call.repeat), serial_++, t.index, t.generation, true});
            auto fn = call.fn;  // the call may cancel itself
            fn();
        } else {
            auto fn = std::move(call.fn);
            Unlist(call.owner, t.index);
            call.live = false;
            ++call.generation;
            freeInvokes_.push_back(t.index);
            fn();
        }
    }
}

void Scheduler::RunWaiters(std::vector<Waiter>& list, bool conditions) {
    // Take the list: waits begun while it runs go to the fresh one.
    scratch_.swap(list);
    list.clear();
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const Waiter w = scratch_[i];
        if (!Current(w.index, w.generation)) continue;
        // A wait begun in frame 7 is put back while frame_ is 7 and handled in frame 8.
        if (w.frame >= frame_) {  // begun this frame: next frame's business
            list.push_back(w);
            continue;
        }
        if (conditions) {
            // Held here while it runs: a routine it starts may move the table.
            std::function<bool()> test = std::move(conditionOf_[w.index]);
            const bool done = slots_[w.index].conditionIsUntil ? test() : !test();
            if (!Current(w.index, w.generation)) continue;  // the test stopped it
            if (!done) {
                // The test was moved out above, so it has to go back for the next frame.
                conditionOf_[w.index] = std::move(test);
                list.push_back(w);
                continue;
            }
            // Erased before resuming: the routine may begin another conditional wait at once,
            // which stores its own test under the same index.
            conditionOf_.erase(w.index);
        }
        Resume(w.index);
    }
    scratch_.clear();
}

void Scheduler::RunDue() {
    // One limit for both wheels: a routine woken by a game timer that then begins a zero real-time
    // wait is not resumed again in this call.
    const uint64_t before = serial_;
    RunTimers(gameTimers_, gameNow_, before);
    RunTimers(realTimers_, realNow_, before);
    RunWaiters(nextFrame_, false);
    RunWaiters(conditions_, true);
}

void Scheduler::RunEndOfFrame() {
    // Waits begun by these resumptions land in the fresh list: the next frame's end.
    scratch_.swap(endOfFrame_);
    endOfFrame_.clear();
    // Unlike RunWaiters, there is no frame check: a wait begun earlier in this frame is meant to
    // end now.
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const Waiter w = scratch_[i];
        if (Current(w.index, w.generation)) Resume(w.index);
    }
    scratch_.clear();
}

}  // namespace engine
