// What the `voltmere save` commands share: usage and failure output, reading a file, the
// --data-dir option and the store in the data folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/cli/Commands.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

// Prints the usage to stderr; exit code 2.
int Usage(const char* usage);
// "voltmere save: <message>" on stderr; exit code 1.
int Failed(const std::string& message);
bool ReadFile(const std::string& path, std::string& out, std::string& error);

// Takes "--data-dir DIR" out of `args` and leaves the other words in `rest`; false when
// --data-dir has no value or any other word is an option (starts with "-" but not "-<digit>").
bool SplitDataDir(const Args& args, std::string& dataDir, Args& rest);

// The store file of the data folder (`dataDir` or the default).
struct StoreFile {
    std::filesystem::path folder;
    std::filesystem::path file;
    std::string error;  // empty when the folder is known
};
// `create` makes the folder when it is missing.
StoreFile FindStore(const std::string& dataDir, bool create);

class StoreSnapshot;
// Reads a store that must already exist from a private copy (`snapshot` keeps it while the store
// is used), so the player's file never changes; messages name the player's file.
std::unique_ptr<engine::PreferenceStore> ReadSavedGame(const StoreFile& store, StoreSnapshot& snapshot,
                                                       std::string& error);

}  // namespace app
