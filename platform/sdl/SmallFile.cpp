// The window's remembered settings go through the same durable write as every other file.
#include "platform/sdl/SmallFile.h"

#include "engine/log/Log.h"
#include "platform/os/DurableFile.h"

namespace sdl {

bool ReplaceSmallFile(const std::filesystem::path& path, const std::string& text) {
    const os::Status status = os::WriteFileDurably(path, text);
    if (!status.ok) engine::Log::Warn("window: {}", status.message);
    return status.ok;
}

}  // namespace sdl
