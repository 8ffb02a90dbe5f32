// Where the game keeps its files: --data-dir when given, else $XDG_DATA_HOME/voltmere, else
// ~/.local/share/voltmere. The folder is created on the way.
#pragma once

#include <filesystem>
#include <string>

namespace os {

struct DataFolderResult {
    std::filesystem::path path;
    std::string error;  // empty when the folder is ready
    bool ok() const { return error.empty(); }
};

// Never throws; a folder that cannot be made or written to gives an error naming it.
DataFolderResult DataFolder(const std::string& overrideDir);

// The folder DataFolder() would use without creating it.
DataFolderResult DataFolderPath(const std::string& overrideDir);

}  // namespace os
