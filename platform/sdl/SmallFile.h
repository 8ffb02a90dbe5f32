// One short text file of the window's own (its size, its renderer), replaced whole.
#pragma once

#include <filesystem>
#include <string>

namespace sdl {

// Written durably (os/DurableFile: a crash never leaves half a file); a failure is logged.
bool ReplaceSmallFile(const std::filesystem::path& path, const std::string& text);

}  // namespace sdl
