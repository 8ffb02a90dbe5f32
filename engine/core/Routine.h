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

class Routine {
public:
    // Only the caller of a nested routine: which slot runs is the scheduler's to know (a routine
    // only runs while the scheduler resumes it), and every waiting routine's frame holds this.
    struct promise_type {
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

// 16 bytes, as it sits in the frame of every waiting routine: the rare condition is held apart.
class WaitAwaiter {
public:
    WaitAwaiter(WaitKind kind, double seconds) : kind_(kind), seconds_(seconds) {}
    WaitAwaiter(WaitKind kind, std::function<bool()> condition)
        : kind_(kind), condition_(new std::function<bool()>(std::move(condition))) {}
    WaitAwaiter(WaitAwaiter&& o) noexcept : kind_(o.kind_) {
        if (HoldsCondition()) {
            condition_ = std::exchange(o.condition_, nullptr);
        } else {
            seconds_ = o.seconds_;
        }
    }
    WaitAwaiter& operator=(WaitAwaiter&&) = delete;
    ~WaitAwaiter() {
        if (HoldsCondition()) delete condition_;
    }

    WaitKind kind() const { return kind_; }
    double seconds() const { return HoldsCondition() ? 0 : seconds_; }
    // An Until / While wait's test, moved out.
    std::function<bool()> TakeCondition() { return std::move(*condition_); }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    bool HoldsCondition() const { return kind_ == WaitKind::Until || kind_ == WaitKind::While; }

    WaitKind kind_;
    union {
        double seconds_;
        std::function<bool()>* condition_;
    };
};

// Seconds of game time (scaled by the time scale).
inline WaitAwaiter Wait(double seconds) { return {WaitKind::GameSeconds, seconds}; }
// Seconds of real time (unaffected by the time scale).
inline WaitAwaiter WaitReal(double seconds) { return {WaitKind::RealSeconds, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }
// Tested once per frame, in the routine phase; the first test is on the next frame.
inline WaitAwaiter WaitUntil(std::function<bool()> c) { return {WaitKind::Until, std::move(c)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> c) { return {WaitKind::While, std::move(c)}; }

}  // namespace engine
