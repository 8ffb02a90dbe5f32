// Reading and atomically writing the remembered window size.
#include "platform/sdl/WindowSizeFile.h"

#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "platform/sdl/SmallFile.h"

namespace sdl {

// Turns the size file into a window size and back; loading refuses anything but exactly two
// numbers from kMin to kMax, so the caller can use its own default.
std::optional<WindowSize> WindowSizeFile::Load() const {
    std::ifstream in(path_);
    if (!in) return std::nullopt;
    WindowSize s;
    std::string rest;
    // Reading a third word has to fail: "540 960 x" is refused, while Save's trailing newline is
    // skipped as blank.
    if (!(in >> s.width >> s.height) || (in >> rest) || s.width < kMin || s.height < kMin || s.width > kMax || s.height > kMax) {
        engine::Log::Warn("window: ignoring {} (expected \"WIDTH HEIGHT\" between {} and {})", path_.string(), kMin, kMax);
        return std::nullopt;
    }
    return s;
}

bool WindowSizeFile::Save(WindowSize size) const {
    return ReplaceSmallFile(path_, std::to_string(size.width) + ' ' + std::to_string(size.height) + '\n');
}

}  // namespace sdl
