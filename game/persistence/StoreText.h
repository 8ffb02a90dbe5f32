// The whole preference store as one portable text: export and import, and the backups. A
// versioned header, every entry with its type and value, and a checksum over all of it, so
// a damaged or cut text is refused before anything is changed. Grammar in docs/saves.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace persistence {

inline constexpr int kStoreTextVersion = 1;

// Entries in key order (as PreferenceStore::Entries gives them).
std::string EncodeStoreText(const std::vector<engine::PrefEntry>& entries);

// No save comes near it: a full map's store text is about 1 MB.
inline constexpr size_t kMaxStoreTextBytes = size_t(16) << 20;

// Checks the whole text (header, version, checksum, every entry) and only then fills `out`.
// False with what is wrong and on which line; `out` is then left as it was. The browser's own
// store is read so: a layout record in it that the game cannot use is set aside by the load.
bool DecodeStoreText(std::string_view text, std::vector<engine::PrefEntry>& out, std::string& error);

// A store text that is to replace the save (import, paste, a backup restored): at most
// kMaxStoreTextBytes, whole, and its layout record "newData", when there is one, a text entry
// the record codec decodes and the game can play (game::UnplayableLayout). Nothing else may
// replace a save, so these three ways in refuse alike.
bool DecodeReplacementStore(std::string_view text, std::vector<engine::PrefEntry>& out, std::string& error);
// The same for a file (an import, a backup); no more of it is read than a save can be.
// Messages name the file.
bool ReadReplacementStoreFile(const std::filesystem::path& file, std::vector<engine::PrefEntry>& out,
                              std::string& error);

// CRC-32 (IEEE 802.3, as zlib computes it) of the text's body.
uint32_t StoreTextChecksum(std::string_view body);

}  // namespace persistence
