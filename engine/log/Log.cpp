// The engine log: one mutex-guarded sink shared by the whole process.
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Sends each line to the current sink, or to stderr when none is set, under one lock that SetSink
// takes too. A sink runs while the lock is held, so it must not log or change the sink itself.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    Sink& sink = CurrentSink();
    if (sink) {
        sink(level, message);
    } else {
        ToFile(stderr)(level, message);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

Log::Sink Log::ToFile(std::FILE* file) {
    // The sink holds only the pointer, so the file must stay open while the sink is in use.
    return [file](LogLevel level, std::string_view message) {
        fmt::print(file, "[{}] {}\n", LevelName(level), message);
        std::fflush(file);
    };
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace engine
