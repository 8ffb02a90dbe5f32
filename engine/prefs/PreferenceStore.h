// The game's flat key-value store: int32, float and text entries. A set is visible at
// once; Save() hands everything to the backend, which makes it durable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class PrefType { Int, Float, String };

struct PrefEntry {
    std::string key;
    using Value = std::variant<int32_t, float, std::string>;
    Value value;
    PrefType Type() const { return static_cast<PrefType>(value.index()); }
    bool operator==(const PrefEntry&) const = default;
};

// Where entries live between runs. Load() fills the store at open; Write() receives every
// entry changed and every key deleted since the last write, and stores them all or nothing.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual bool Load(std::vector<PrefEntry>& out, std::string& error) = 0;
    virtual bool Write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted,
                       std::string& error) = 0;
    // After a Load() that failed: true when what is stored is damaged (not a readable store at
    // all), rather than another program's, a newer game's, or out of reach.
    virtual bool Damaged() const { return false; }
    // Moves a damaged store out of the way, whole, under its name followed by `suffix`, so a new
    // one can take its place; `keptAs` names where it went. False with a message when it
    // cannot (nothing was moved).
    virtual bool SetAside(const std::string& suffix, std::filesystem::path& keptAs, std::string& error);
    // A backend whose writes land after Write() returned (the browser's): false while the last
    // of them has failed since. One that writes at once answers in Write() and keeps this true.
    virtual bool LastWriteLanded() const { return true; }
    // What Load() found missing of the last run's saves (its journal gone or cut), in words
    // for the log; empty when nothing is known missing.
    virtual std::string LostAtLoad() const { return {}; }
};

class PreferenceStore {
public:
    // In-memory only (tests).
    PreferenceStore();
    explicit PreferenceStore(std::unique_ptr<PrefsBackend> backend);
    ~PreferenceStore();

    // Opens the store over a backend; false (with a message) when the backend cannot be read.
    // Until an Open() succeeds, Save() refuses to write, so an unreadable save is never
    // replaced.
    bool Open(std::string& error);

    void SetInt(const std::string& key, int32_t value);
    int32_t GetInt(const std::string& key, int32_t absent = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float absent = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& absent = {}) const;
    bool HasKey(const std::string& key) const;
    // Tools only (import, repair); the game itself never deletes a key.
    void DeleteKey(const std::string& key);
    // Makes the store hold exactly `entries` (import, restoring a backup): other keys are
    // deleted. Durable at the next Save(), in one write like any other change.
    void ReplaceAll(const std::vector<PrefEntry>& entries);

    // Durable write of every change since the last Save(). False with a message on failure;
    // the changes stay pending and the next Save() tries again.
    bool Save(std::string& error);
    bool Save();  // logs the failure
    // From a Save() that could not write (or whose write the backend later lost) until one
    // lands again. Meanwhile the changes stay pending and the last save that landed stays whole.
    bool SaveFailing() const;
    // Once: what Open() found missing of the last run's saves; empty when nothing.
    std::string TakeLostAtOpen();

    std::vector<PrefEntry> Entries() const;  // sorted by key
    // What the last successful Save() (or Open()) left durable, sorted by key: never a mixture
    // of a save still being written and the one before.
    std::vector<PrefEntry> CommittedEntries() const;

private:
    // A key keeps one type: setting it with another type replaces the entry.
    void Set(const std::string& key, PrefEntry::Value value);

    std::map<std::string, PrefEntry> entries_;
    std::map<std::string, PrefEntry> committed_;
    std::map<std::string, bool> dirty_;  // key → still exists
    std::unique_ptr<PrefsBackend> backend_;
    bool opened_ = false;
    bool writeFailed_ = false;
    std::string lostAtOpen_;
};

}  // namespace engine
