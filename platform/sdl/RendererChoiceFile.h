// Whether this machine's OpenGL was found to draw in software or in hardware, kept as
// "software DAY" or "hardware DAY" (days since 1970) in a small text file. Testing OpenGL loads
// the system's OpenGL libraries, and much of them stays in memory after they are unloaded, so
// the first start tests it in a process of its own and later starts go by the answer. It is
// tested again after kDays, in case the machine has gained (or lost) a driver since.
#pragma once

#include <filesystem>

namespace sdl {

class RendererChoiceFile {
public:
    static constexpr int kDays = 30;

    explicit RendererChoiceFile(std::filesystem::path path) : path_(std::move(path)) {}

    // True when the file says software and was written at most kDays before `today`; a file
    // that cannot be read is ignored (logged) and OpenGL is tested again.
    bool SoftwareKnown(long today) const { return Known("software", today); }
    bool RememberSoftware(long today) const { return Remember("software", today); }
    // The same for an OpenGL that draws in hardware.
    bool HardwareKnown(long today) const { return Known("hardware", today); }
    bool RememberHardware(long today) const { return Remember("hardware", today); }
    // The choice is the player's (a driver named in SDL_RENDER_DRIVER): forget the old answer.
    void Forget() const;

private:
    bool Known(const char* answer, long today) const;
    bool Remember(const char* answer, long today) const;

    std::filesystem::path path_;
};

}  // namespace sdl
