// Whether this machine's OpenGL was found to draw in software, kept as "software DAY" (days
// since 1970) in a small text file. Testing OpenGL loads the system's OpenGL libraries, and
// much of them stays in memory after they are unloaded, so a start that knows the answer uses
// SDL's software renderer at once. The answer is tested again after kDays, in case the machine
// has gained a driver since.
#pragma once

#include <filesystem>

namespace sdl {

class RendererChoiceFile {
public:
    static constexpr int kDays = 30;

    explicit RendererChoiceFile(std::filesystem::path path) : path_(std::move(path)) {}

    // True when the file says software and was written at most kDays before `today`; a file
    // that cannot be read is ignored (logged) and OpenGL is tested again.
    bool SoftwareKnown(long today) const;
    bool RememberSoftware(long today) const;
    // The driver now draws in hardware (or the choice is the player's): forget the old answer.
    void Forget() const;

private:
    std::filesystem::path path_;
};

}  // namespace sdl
