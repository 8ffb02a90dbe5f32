// Reading and atomically writing the remembered window size.
#include "platform/sdl/WindowSizeFile.h"

#include <fstream>
#include <system_error>

#include "engine/log/Log.h"

namespace sdl {

std::optional<WindowSize> WindowSizeFile::Load() const {
    std::ifstream in(path_);
    if (!in) return std::nullopt;
    WindowSize s;
    std::string rest;
    if (!(in >> s.width >> s.height) || (in >> rest) || s.width < kMin || s.height < kMin || s.width > kMax || s.height > kMax) {
        engine::Log::Warn("window: ignoring {} (expected \"WIDTH HEIGHT\" between {} and {})", path_.string(), kMin, kMax);
        return std::nullopt;
    }
    return s;
}

bool WindowSizeFile::Save(WindowSize size) const {
    std::filesystem::path temp = path_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << size.width << ' ' << size.height << '\n';
        if (!out.flush()) {
            engine::Log::Warn("window: cannot write {}", temp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path_, ec);
    if (ec) engine::Log::Warn("window: cannot replace {} ({})", path_.string(), ec.message());
    return !ec;
}

}  // namespace sdl
