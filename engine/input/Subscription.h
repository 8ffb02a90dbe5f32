// A listener registration that ends when the token is dropped or reset, so an event source
// never calls a subscriber that is gone.
#pragma once

#include <memory>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<void> alive) : alive_(std::move(alive)) {}
    void Reset() { alive_.reset(); }
    bool active() const { return alive_ != nullptr; }

private:
    std::shared_ptr<void> alive_;
};

}  // namespace engine
