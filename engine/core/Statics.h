// Process-wide static flags (STATS_LOADED …) that a restart or a test can put back to
// their initial values with ResetStatics().
#pragma once

#include <functional>
#include <utility>

namespace engine {

void RegisterStaticReset(std::function<void()> reset);
void ResetStatics();

template <class T>
class Static {
public:
    explicit Static(T initial) : value_(initial), initial_(std::move(initial)) {
        RegisterStaticReset([this] { value_ = initial_; });
    }
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;

    Static& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    T& ref() { return value_; }

private:
    T value_;
    T initial_;
};

}  // namespace engine
