// Record text in and out of the preference store.
#include "game/persistence/Serializer.h"

namespace PrefsSerializer {

namespace {

// Stores a layout record as text under a preference key and reads it back with a status. Saving
// encodes the record, either whole or through a cache the caller keeps between saves, and leaves
// flushing to the caller. Loading separates a missing key from an entry that fails to decode, and
// this function maps the decoder's faults to those statuses.
LoadStatus StatusOf(persistence::RecordFault fault) {
    switch (fault) {
        case persistence::RecordFault::WrongType: return LoadStatus::WrongType;
        case persistence::RecordFault::NoObject: return LoadStatus::NoObject;
        case persistence::RecordFault::Malformed: break;
    }
    return LoadStatus::Broken;
}

}  // namespace

void Serializer::SavetoPreferences(engine::PreferenceStore& store, const std::string& prefKey,
                                   const persistence::NewPlayerData& record) {
    store.SetString(prefKey, persistence::EncodeRecordText(record));
}

// The cache should stay with one series of records, since a record with another layout makes it
// encode everything again.
void Serializer::SavetoPreferences(engine::PreferenceStore& store, const std::string& prefKey,
                                   const persistence::NewPlayerData& record, persistence::RecordTextCache& cache) {
    store.SetString(prefKey, cache.Encode(record));
}

LoadResult Serializer::LoadfromPreferences(const engine::PreferenceStore& store, const std::string& prefKey) {
    // A default result has the status Absent, so a key never written is not reported as broken.
    if (!store.HasKey(prefKey)) return {};
    persistence::RecordResult decoded = persistence::DecodeRecordText(store.GetString(prefKey));
    if (!decoded.ok()) return {StatusOf(decoded.error().fault), std::nullopt, decoded.error().ToString()};
    // The decoded result is a local that is not used again, so its record is moved out instead of
    // copied.
    return {LoadStatus::Loaded, std::move(decoded).value(), {}};
}

}  // namespace PrefsSerializer
