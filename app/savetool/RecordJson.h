// The layout record as JSON, exactly as stored: the building list, both int arrays, and the
// obstacle grid as 120 rows (first index = row) or null.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/persistence/NewPlayerData.h"

namespace app {

// One building, one grid row per line, so a person can read and diff it.
std::string RecordToJsonText(const persistence::NewPlayerData& record);

// False with a message naming the faulty field when the JSON is not a record.
bool RecordFromJson(const nlohmann::json& json, persistence::NewPlayerData& out, std::string& error);

}  // namespace app
