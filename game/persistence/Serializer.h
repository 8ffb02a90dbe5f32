// The record serializer of the preference store: a layout record as record text under a key.
#pragma once

#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/NewPlayerData.h"
#include "game/persistence/RecordCodec.h"
#include "game/persistence/RecordTextCache.h"

namespace PrefsSerializer {

enum class LoadStatus {
    Absent,     // no entry under the key: nothing was ever saved
    Loaded,     // the record
    NoObject,   // a readable entry holding no object
    WrongType,  // a readable entry holding another kind of object
    Broken,     // the entry cannot be decoded; `error` says what and where
};

struct LoadResult {
    LoadStatus status = LoadStatus::Absent;
    std::optional<persistence::NewPlayerData> record;
    std::string error;
};

class Serializer {
public:
    // Sets the record text under the key; does not flush the store.
    static void SavetoPreferences(engine::PreferenceStore& store, const std::string& prefKey,
                                  const persistence::NewPlayerData& record);
    // The same text, rewriting only what changed since the cache's last record.
    static void SavetoPreferences(engine::PreferenceStore& store, const std::string& prefKey,
                                  const persistence::NewPlayerData& record, persistence::RecordTextCache& cache);
    static LoadResult LoadfromPreferences(const engine::PreferenceStore& store, const std::string& prefKey);
};

}  // namespace PrefsSerializer
