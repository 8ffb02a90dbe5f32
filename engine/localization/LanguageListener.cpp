// Language-change registrations that end with their handle.
#include "engine/localization/LanguageListener.h"

#include <algorithm>
#include <utility>

namespace engine {

// Ties each registration to a handle through a numeric id in a list that the handles see only
// through a weak_ptr. Ending, destroying or overwriting a handle removes its entry, and once the
// list is gone this does nothing. Id 0 stands for no registration, since ids are handed out from
// 1.
bool LanguageListeners::Contains(uint64_t id) const {
    return std::any_of(entries.begin(), entries.end(), [id](const Entry& entry) { return entry.id == id; });
}

void LanguageListeners::Remove(uint64_t id) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const Entry& entry) { return entry.id == id; }),
                  entries.end());
}

LanguageListener::LanguageListener(std::weak_ptr<LanguageListeners> listeners, uint64_t id)
    : listeners_(std::move(listeners)), id_(id) {}

LanguageListener::~LanguageListener() { Reset(); }

LanguageListener::LanguageListener(LanguageListener&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}

LanguageListener& LanguageListener::operator=(LanguageListener&& other) noexcept {
    if (this != &other) {
        // The old registration must end before its id is overwritten, or nothing could remove it
        // any more.
        Reset();
        listeners_ = std::move(other.listeners_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void LanguageListener::Reset() {
    if (auto listeners = listeners_.lock()) listeners->Remove(id_);
    listeners_.reset();
    id_ = 0;
}

bool LanguageListener::Registered() const {
    auto listeners = listeners_.lock();
    return listeners && listeners->Contains(id_);
}

}  // namespace engine
