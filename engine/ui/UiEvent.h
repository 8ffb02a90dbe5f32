// A list of actions run in order when a control fires (click, press, hold, release).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class UiEvent {
public:
    void AddListener(std::function<void()> action) { listeners_.push_back({{}, false, std::move(action)}); }
    // Skipped once `owner` is destroyed, so a handler never runs on a dead component.
    void AddListener(const Object& owner, std::function<void()> action) {
        listeners_.push_back({owner.handle(), true, std::move(action)});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t size() const { return listeners_.size(); }

    void Invoke() const {
        // A copy: a handler may add listeners or rebuild the list it is called from.
        const auto snapshot = listeners_;
        for (const auto& l : snapshot) {
            if (l.owned && !l.owner.Alive()) continue;
            l.action();
        }
    }

private:
    struct Listener {
        Handle owner;
        bool owned;
        std::function<void()> action;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
