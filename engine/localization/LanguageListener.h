// A registration for language changes. The store calls a listener only while its handle
// lives, so a destroyed listener is never called; the handle may also outlive the store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class LocalizationStore;
using LanguageCallback = std::function<void(LocalizationStore&)>;

// The store's listeners in registration order, shared with the handles.
struct LanguageListeners {
    struct Entry {
        uint64_t id;
        std::shared_ptr<LanguageCallback> callback;
    };
    std::vector<Entry> entries;
    uint64_t nextId = 1;

    bool Contains(uint64_t id) const;
    void Remove(uint64_t id);
};

class LanguageListener {
public:
    LanguageListener() = default;
    LanguageListener(std::weak_ptr<LanguageListeners> listeners, uint64_t id);
    ~LanguageListener();
    LanguageListener(LanguageListener&& other) noexcept;
    LanguageListener& operator=(LanguageListener&& other) noexcept;
    LanguageListener(const LanguageListener&) = delete;
    LanguageListener& operator=(const LanguageListener&) = delete;

    // Unregisters now; the listener is not called again, even later in a running notification.
    void Reset();
    bool Registered() const;

private:
    std::weak_ptr<LanguageListeners> listeners_;
    uint64_t id_ = 0;
};

}  // namespace engine
