// The whole preference store as one portable text: export and import, and the backups. A
// versioned header, every entry with its type and value, and a checksum over all of it, so
// a damaged or cut text is refused before anything is changed. Grammar in docs/saves.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace persistence {

inline constexpr int kStoreTextVersion = 1;

// Entries in key order (as PreferenceStore::Entries gives them).
std::string EncodeStoreText(const std::vector<engine::PrefEntry>& entries);

// Checks all of it (header, version, checksum, every entry, the layout record "newData"
// through the record codec) and only then fills `out`. False with what is wrong and on
// which line; `out` is then left as it was.
bool DecodeStoreText(std::string_view text, std::vector<engine::PrefEntry>& out, std::string& error);

// CRC-32 (IEEE 802.3, as zlib computes it) of the text's body.
uint32_t StoreTextChecksum(std::string_view body);

}  // namespace persistence
