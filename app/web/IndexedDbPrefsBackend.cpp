// The browser build's durable store: the game's whole-store text in IndexedDB, through the
// page; it is this build's platform store.
#include "app/web/IndexedDbPrefsBackend.h"

#include <cstdlib>
#include <memory>

#include "app/boot/PlatformStore.h"
#include "game/persistence/StoreText.h"
#include "platform/web/PageCalls.h"

namespace app {

namespace {

// Strings from the page calls are released with free(), so unique_ptr's default delete would not
// match them.
struct Freed {
    void operator()(char* p) const { std::free(p); }
};
using PageString = std::unique_ptr<char, Freed>;

}  // namespace

bool IndexedDbPrefsBackend::Load(std::vector<engine::PrefEntry>& out, std::string& error) {
    // Asked before the text is read: a null text below means a new player, and an unusable store
    // must not pass for one.
    if (const PageString why{vm_store_error()}) {
        error = std::string("the browser's storage cannot be used: ") + why.get();
        return false;
    }
    entries_.clear();
    const PageString text{vm_store_text()};
    if (!text) {  // a new player
        out.clear();
        return true;
    }
    if (!persistence::DecodeStoreText(text.get(), out, error)) {
        error = "the game saved in this browser cannot be read: " + error;
        return false;
    }
    // Write() receives only the differences but commits the whole store, so an entry left out here
    // would vanish from the next save.
    for (const engine::PrefEntry& e : out) entries_[e.key] = e;
    return true;
}

bool IndexedDbPrefsBackend::Write(const std::vector<engine::PrefEntry>& changed, const std::vector<std::string>& deleted,
                                  std::string& /*error*/) {
    for (const engine::PrefEntry& e : changed) entries_[e.key] = e;
    // Deletions come after changes, so a key in both lists ends up deleted.
    for (const std::string& key : deleted) entries_.erase(key);
    std::vector<engine::PrefEntry> all;
    all.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) all.push_back(entry);  // in key order
    // The encoded text is a temporary that lives only until this statement ends, so its pointer
    // must not be kept.
    vm_store_commit(persistence::EncodeStoreText(all).c_str());
    return true;
}

// Asks the page afresh each time, because Write() returns before the outcome is known.
bool IndexedDbPrefsBackend::LastWriteLanded() const { return vm_store_failing() == 0; }

std::unique_ptr<engine::PrefsBackend> OpenPlatformStore(const std::filesystem::path& /*dataFolder*/) {
    return std::make_unique<IndexedDbPrefsBackend>();
}

}  // namespace app
