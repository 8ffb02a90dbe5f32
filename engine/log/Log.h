// The engine log: plain diagnostic lines, to stderr unless a sink is set (stdout stays free
// for the sim protocol).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace engine {

enum class LogLevel { Info, Warn, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warn, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view message);

    // Replaces the destination of every line and returns the previous one; an empty sink
    // means stderr.
    static Sink SetSink(Sink sink);
    // A sink appending "[level] message" lines to an open file (stderr, a log file).
    static Sink ToFile(std::FILE* file);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
