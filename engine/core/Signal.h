// A synchronous announcement: a lower layer says what changed, the listeners above it react
// at once, and the announcer never names them. A listener keeps the Connection its Connect
// returned; dropping it (or the listener going away with it) undoes the registration.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
    struct Slot {
        uint64_t id;
        std::function<void(Args...)> call;  // empty once disconnected during an announcement
    };
    struct Slots {
        std::vector<Slot> list;
        int emitting = 0;
        bool holes = false;
    };

public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Undoes its registration when reset or destroyed; outliving the signal is harmless.
    class Connection {
    public:
        Connection() = default;
        Connection(Connection&& other) noexcept { *this = std::move(other); }
        Connection& operator=(Connection&& other) noexcept {
            if (this != &other) {
                Reset();
                slots_ = std::move(other.slots_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { Reset(); }

        void Reset() {
            if (std::shared_ptr<Slots> slots = slots_.lock()) Remove(*slots, id_);
            slots_.reset();
            id_ = 0;
        }
        bool Connected() const { return !slots_.expired(); }

    private:
        friend class Signal;
        Connection(std::weak_ptr<Slots> slots, uint64_t id) : slots_(std::move(slots)), id_(id) {}
        std::weak_ptr<Slots> slots_;
        uint64_t id_ = 0;
    };

    [[nodiscard]] Connection Connect(std::function<void(Args...)> call) {
        slots_->list.push_back({++lastId_, std::move(call)});
        return Connection(slots_, lastId_);
    }

    // Calls the listeners in the order they connected; one that connects during the call is
    // heard from the next announcement on, one that goes away is not called any more. False
    // when nobody listened.
    bool Emit(Args... args) const {
        Slots& slots = *slots_;
        const size_t count = slots.list.size();
        bool heard = false;
        ++slots.emitting;
        for (size_t i = 0; i < count; ++i) {
            if (!slots.list[i].call) continue;
            // A copy: a listener that connects another may move the list.
            const std::function<void(Args...)> call = slots.list[i].call;
            call(args...);
            heard = true;
        }
        if (--slots.emitting == 0 && slots.holes) {
            std::erase_if(slots.list, [](const Slot& s) { return !s.call; });
            slots.holes = false;
        }
        return heard;
    }

    bool HasListeners() const {
        for (const Slot& s : slots_->list) {
            if (s.call) return true;
        }
        return false;
    }

private:
    static void Remove(Slots& slots, uint64_t id) {
        for (Slot& s : slots.list) {
            if (s.id != id) continue;
            if (slots.emitting > 0) {
                s.call = nullptr;
                slots.holes = true;
            } else {
                std::erase_if(slots.list, [id](const Slot& x) { return x.id == id; });
            }
            return;
        }
    }

    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
    uint64_t lastId_ = 0;
};

}  // namespace engine
