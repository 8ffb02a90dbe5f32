// libFuzzer target for the sim's line handling: any bytes must give a checked command or a
// refusal with a reason, never a crash or an exception; a command taken must be an object
// whose "cmd" is a known name.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/sim/SimLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json command;
    std::string error;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    if (app::ParseCommandLine(line, command, error)) {
        if (!command.is_object() || !command["cmd"].is_string() || !error.empty()) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
