// One short text file of the window's own (its size, its renderer), replaced whole.
#pragma once

#include <filesystem>
#include <string>

namespace sdl {

// Written to a temporary file and renamed over the old one, so a crash never leaves half a
// file. `what` names the file in the warning when it cannot be written.
bool ReplaceSmallFile(const std::filesystem::path& path, const std::string& text, const char* what);

}  // namespace sdl
