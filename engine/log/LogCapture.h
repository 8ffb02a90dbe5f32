// Collects the log lines written while it lives (tests), then gives the log back to the
// sink it had before.
#pragma once

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // How many captured lines contain the given text.
    int Count(std::string_view text) const;
    // Every captured line, one per row, for failure messages.
    std::string Joined() const;

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace engine
