// Timed routines: C++20 coroutines owned by a component and driven by the Scheduler.
//
//   Routine Tick() { for (;;) { Step(); co_await Wait(1.0); } }
//   StartRoutine(Tick());
//
// A routine runs at once up to its first wait. `co_await Other()` runs a nested routine to
// its end before the caller goes on.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/ObjectPool.h"

namespace engine {

class Scheduler;

// Which slot of the scheduler a running routine (and its nested routines) belongs to.
struct RoutineSlotRef {
    Scheduler* scheduler = nullptr;
    uint32_t index = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineSlotRef slot;
        coro::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        // Frames live in the object pool beside the components that run them.
        static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { pool::Release(frame, bytes); }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    coro::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// --- what a routine can wait for ---------------------------------------------------------

enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, While };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Seconds of game time (scaled by the time scale).
inline WaitAwaiter Wait(double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
// Seconds of real time (unaffected by the time scale).
inline WaitAwaiter WaitReal(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Tested once per frame, in the routine phase; the first test is on the next frame.
inline WaitAwaiter WaitUntil(std::function<bool()> c) { return {WaitKind::Until, 0, std::move(c)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> c) { return {WaitKind::While, 0, std::move(c)}; }

}  // namespace engine
