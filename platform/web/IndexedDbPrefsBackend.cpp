// The store in IndexedDB, through the page: whole text in, whole text out.
#include "platform/web/IndexedDbPrefsBackend.h"

#include <cstdlib>
#include <memory>

#include "platform/web/PageCalls.h"
#include "platform/web/StoreText.h"

namespace web {

namespace {

// The store calls return malloc'd text, so ownership ends in free rather than delete; unique_ptr
// skips the call for null.
struct Freed {
    void operator()(char* p) const { std::free(p); }
};
using PageString = std::unique_ptr<char, Freed>;

}  // namespace

bool IndexedDbPrefsBackend::Load(std::vector<engine::PrefEntry>& out, std::string& error) {
    // Asked before the text, because a null text alone is taken as a new player and would hide a
    // storage failure.
    if (const PageString why{vm_store_error()}) {
        error = std::string("the browser's storage cannot be used: ") + why.get();
        return false;
    }
    out.clear();
    entries_.clear();
    const PageString text{vm_store_text()};
    if (!text) return true;  // a new player
    if (!DecodeStoreText(text.get(), out, error)) return false;
    // Write sends the whole store, so entries_ has to mirror what was loaded. With a repeated key
    // the last entry wins here.
    for (const engine::PrefEntry& e : out) entries_[e.key] = e;
    return true;
}

bool IndexedDbPrefsBackend::Write(const std::vector<engine::PrefEntry>& changed, const std::vector<std::string>& deleted,
                                  std::string& /*error*/) {
    // Changes go in before deletions, so a key in both lists ends up deleted.
    for (const engine::PrefEntry& e : changed) entries_[e.key] = e;
    for (const std::string& key : deleted) entries_.erase(key);
    std::vector<engine::PrefEntry> all;
    all.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) all.push_back(entry);
    vm_store_commit(EncodeStoreText(all).c_str());
    return true;
}

}  // namespace web
