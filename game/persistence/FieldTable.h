// One table per subsystem of its saved and reported fields. The owner lists each field once, in
// the order its keys are written (`template <class V> void Fields(V&)`), and every consumer walks
// that list: the save writer, the loader with its defaults, the sim's state report and set hook.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/NumberText.h"

namespace persistence {

// What a reader does when the field's key is not in the store.
enum class Absent : uint8_t { Zero, True, Keep };

struct Field {
    std::string key;              // preference key; empty for a field that is only reported
    std::string_view name = {};   // name in reports; empty: the key
    std::string_view group = {};  // reports nest the field under this name (a kind's record)
    bool settable = false;        // the sim's set hook may change it
    Absent absent = Absent::Zero;
    bool ownWrite = false;  // written by its owner's own step (the writer hands it over)
    bool ownRead = false;   // read by its owner's own step (the loader leaves it)

    static Field Saved(std::string key) { return Field{std::move(key)}; }
    static Field Reported(std::string_view name) { return Field{{}, name}; }

    Field Named(std::string_view n) && { name = n; return std::move(*this); }
    Field In(std::string_view g) && { group = g; return std::move(*this); }
    Field Settable() && { settable = true; return std::move(*this); }
    Field IfAbsent(Absent a) && { absent = a; return std::move(*this); }
    Field OwnWrite() && { ownWrite = true; return std::move(*this); }
    Field OwnRead() && { ownRead = true; return std::move(*this); }

    std::string_view reportName() const { return name.empty() ? std::string_view(key) : name; }
    bool saved() const { return !key.empty(); }
};

// Field kinds by C++ type: double ↔ number text, float ↔ float, int32 ↔ integer, bool ↔ flag.

// Writes every saved field in table order. A field with ownWrite goes to `ownWrite` instead.
class FieldWriter {
public:
    explicit FieldWriter(engine::PreferenceStore& store, std::function<void(const Field&)> ownWrite = {})
        : store_(store), ownWrite_(std::move(ownWrite)) {}

    void operator()(const Field& f, double& v) { if (Writes(f)) store_.SetString(f.key, FormatNumberText(v)); }
    void operator()(const Field& f, float& v) { if (Writes(f)) store_.SetFloat(f.key, v); }
    void operator()(const Field& f, int32_t& v) { if (Writes(f)) store_.SetInt(f.key, v); }
    void operator()(const Field& f, bool& v) { if (Writes(f)) store_.SetInt(f.key, v ? 1 : 0); }

private:
    bool Writes(const Field& f) {
        if (!f.saved()) return false;
        if (!f.ownWrite) return true;
        if (ownWrite_) ownWrite_(f);
        return false;
    }
    engine::PreferenceStore& store_;
    std::function<void(const Field&)> ownWrite_;
};

// Reads every saved field with its absent rule: absent or unreadable number texts read as 0.
class FieldReader {
public:
    explicit FieldReader(const engine::PreferenceStore& store) : store_(store) {}

    void operator()(const Field& f, double& v) { Read(f, v, [&] { return ParseNumberText(store_.GetString(f.key)); }); }
    void operator()(const Field& f, float& v) { Read(f, v, [&] { return store_.GetFloat(f.key); }); }
    void operator()(const Field& f, int32_t& v) { Read(f, v, [&] { return store_.GetInt(f.key); }); }
    void operator()(const Field& f, bool& v) { Read(f, v, [&] { return store_.GetInt(f.key) != 0; }); }

private:
    template <class T, class Get>
    void Read(const Field& f, T& v, Get get) {
        if (!f.saved() || f.ownRead) return;
        if (store_.HasKey(f.key)) {
            v = get();
        } else if (f.absent == Absent::Zero) {
            v = T{};
        } else if (f.absent == Absent::True) {
            v = T{1};
        }
    }
    const engine::PreferenceStore& store_;
};

}  // namespace persistence
