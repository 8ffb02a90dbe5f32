// Reading, writing and dropping the remembered renderer choice.
#include "platform/sdl/RendererChoiceFile.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "platform/sdl/SmallFile.h"

namespace sdl {

// An answer counts only while its line parses whole and is recent: Known checks both, Remember
// replaces the file with the line Known expects, and Forget removes it, ignoring a failure.
bool RendererChoiceFile::Known(const char* answer, long today) const {
    std::ifstream in(path_);
    if (!in) return false;
    std::string word, rest;
    long day = 0;
    if (!(in >> word >> day) || (in >> rest) || (word != "software" && word != "hardware") || day > today) {
        engine::Log::Warn("window: ignoring {} (expected \"software DAY\" or \"hardware DAY\")", path_.string());
        return false;
    }
    // With kDays at 30, an answer of day 20000 holds through day 20030. The other answer gives
    // false without a warning.
    return word == answer && today - day <= kDays;
}

bool RendererChoiceFile::Remember(const char* answer, long today) const {
    return ReplaceSmallFile(path_, std::string(answer) + ' ' + std::to_string(today) + '\n');
}

void RendererChoiceFile::Forget() const {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

}  // namespace sdl
