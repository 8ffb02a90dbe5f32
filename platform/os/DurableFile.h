// Writing a whole file so that a crash or power loss leaves either the old file or the
// complete new one, never a part.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/os/Status.h"

namespace os {

// The temporary file is `file` with this ending, in the same folder (so the rename stays on
// one file system).
inline constexpr std::string_view kTemporaryEnding = ".tmp";

// Writes `content` to the temporary file, flushes it to the disk, renames it over `file` and
// flushes the folder. On failure the temporary file is removed and `file` is as it was.
Status WriteFileDurably(const std::filesystem::path& file, std::string_view content);

// Renames `from` to `to` (in the same folder) and flushes the folder, so the new name survives
// a crash. Refuses, changing nothing, when `to` exists.
Status RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace os
