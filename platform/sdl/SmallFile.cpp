// The temporary-file-and-rename write behind the window's remembered settings.
#include "platform/sdl/SmallFile.h"

#include <fstream>
#include <system_error>

#include "engine/log/Log.h"

namespace sdl {

bool ReplaceSmallFile(const std::filesystem::path& path, const std::string& text, const char* what) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << text;
        if (!out.flush()) {
            engine::Log::Warn("{}: cannot write {}", what, temp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) engine::Log::Warn("{}: cannot replace {} ({})", what, path.string(), ec.message());
    return !ec;
}

}  // namespace sdl
