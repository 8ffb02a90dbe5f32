// Collects log lines for tests.
#include "engine/log/LogCapture.h"

namespace engine {

// Installs a sink that copies each line into this object and keeps the previous sink for the
// destructor to put back. Nested captures must therefore end in reverse order of creation.
LogCapture::LogCapture()
    : previous_(Log::SetSink([this](LogLevel level, std::string_view message) {
          lines_.push_back({level, std::string(message)});
      })) {}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const Line& line : lines_) count += line.message.find(text) != std::string::npos ? 1 : 0;
    return count;
}

std::string LogCapture::Joined() const {
    std::string all;
    for (const Line& line : lines_) all += fmt::format("[{}] {}\n", Log::LevelName(line.level), line.message);
    return all;
}

}  // namespace engine
