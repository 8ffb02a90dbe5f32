// The window size the player left the game with, kept as "WIDTH HEIGHT" in a small text file.
#pragma once

#include <filesystem>
#include <optional>

namespace sdl {

struct WindowSize {
    int width = 540;
    int height = 960;
    bool operator==(const WindowSize&) const = default;
};

class WindowSizeFile {
public:
    static constexpr int kMin = 200, kMax = 16384;

    explicit WindowSizeFile(std::filesystem::path path) : path_(std::move(path)) {}

    // The saved size, or nothing for a missing, unreadable or out-of-range file (logged).
    std::optional<WindowSize> Load() const;
    // Written to a temporary file and renamed over the old one, so a crash never leaves half a file.
    bool Save(WindowSize size) const;

private:
    std::filesystem::path path_;
};

}  // namespace sdl
