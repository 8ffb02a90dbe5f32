// The preference store: entries in memory, changes remembered per key until Save() hands
// them to the backend.
#include "engine/prefs/PreferenceStore.h"

#include <cstring>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::vector<PrefEntry> Values(const std::map<std::string, PrefEntry>& entries) {
    std::vector<PrefEntry> all;
    all.reserve(entries.size());
    for (const auto& [key, entry] : entries) all.push_back(entry);
    return all;
}

template <typename T>
T Typed(const std::map<std::string, PrefEntry>& entries, const std::string& key, const T& absent) {
    auto found = entries.find(key);
    if (found == entries.end()) return absent;
    const T* value = std::get_if<T>(&found->second.value);
    return value ? *value : absent;
}

// A float is the same only bit for bit (0 and -0 differ, a NaN is its own bits).
bool SameValue(const PrefEntry::Value& a, const PrefEntry::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

}  // namespace

bool PrefsBackend::SetAside(const std::string& /*suffix*/, std::filesystem::path& /*keptAs*/, std::string& error) {
    error = "this store cannot be moved aside; it was left as it is";
    return false;
}

PreferenceStore::PreferenceStore() = default;
PreferenceStore::PreferenceStore(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {}
PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::Open(std::string& error) {
    if (!backend_) return true;
    std::vector<PrefEntry> loaded;
    if (!backend_->Load(loaded, error)) return false;
    for (PrefEntry& entry : loaded) {
        // A change made before Open() is newer than what is on disk.
        if (dirty_.count(entry.key) == 0) entries_[entry.key] = entry;
        committed_[entry.key] = std::move(entry);
    }
    opened_ = true;
    lostAtOpen_ = backend_->LostAtLoad();
    return true;
}

// A full save sets every key it keeps; one set to what it already holds has nothing new to
// write, so the commit carries only what changed (a key not pending is what is durable).
void PreferenceStore::Set(const std::string& key, PrefEntry::Value value) {
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        if (SameValue(found->second.value, value)) return;
        found->second.value = std::move(value);
    } else {
        entries_.emplace(key, PrefEntry{key, std::move(value)});
    }
    dirty_[key] = true;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

int32_t PreferenceStore::GetInt(const std::string& key, int32_t absent) const { return Typed(entries_, key, absent); }
float PreferenceStore::GetFloat(const std::string& key, float absent) const { return Typed(entries_, key, absent); }
std::string PreferenceStore::GetString(const std::string& key, const std::string& absent) const {
    return Typed(entries_, key, absent);
}

bool PreferenceStore::HasKey(const std::string& key) const { return entries_.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (entries_.erase(key) != 0) dirty_[key] = false;
}

void PreferenceStore::ReplaceAll(const std::vector<PrefEntry>& entries) {
    std::map<std::string, PrefEntry> wanted;
    for (const PrefEntry& entry : entries) wanted[entry.key] = entry;
    for (const auto& [key, entry] : entries_) {
        if (wanted.count(key) == 0) dirty_[key] = false;
    }
    for (const auto& [key, entry] : wanted) dirty_[key] = true;
    entries_ = std::move(wanted);
}

bool PreferenceStore::Save(std::string& error) {
    if (!backend_) {  // in memory: a save is all it takes
        dirty_.clear();
        committed_ = entries_;
        return true;
    }
    // A write the backend lost later is made again, even with nothing new to write.
    if (dirty_.empty() && !SaveFailing()) return true;
    if (!opened_) {
        // Writing over a store that could not be read would replace the player's save.
        error = "the preference store was not opened; nothing is written";
        writeFailed_ = true;
        return false;
    }
    std::vector<PrefEntry> changed;
    std::vector<std::string> deleted;
    for (const auto& [key, exists] : dirty_) {
        if (exists) {
            changed.push_back(entries_.at(key));
        } else {
            deleted.push_back(key);
        }
    }
    writeFailed_ = !backend_->Write(changed, deleted, error);
    if (writeFailed_) return false;
    dirty_.clear();
    for (const std::string& key : deleted) committed_.erase(key);
    for (PrefEntry& entry : changed) committed_[entry.key] = std::move(entry);
    return true;
}

bool PreferenceStore::Save() {
    std::string error;
    if (Save(error)) return true;
    Log::Error("preferences not saved: {}", error);
    return false;
}

bool PreferenceStore::SaveFailing() const { return writeFailed_ || (backend_ && !backend_->LastWriteLanded()); }

std::string PreferenceStore::TakeLostAtOpen() { return std::exchange(lostAtOpen_, {}); }

std::vector<PrefEntry> PreferenceStore::Entries() const { return Values(entries_); }

std::vector<PrefEntry> PreferenceStore::CommittedEntries() const { return Values(committed_); }

}  // namespace engine
