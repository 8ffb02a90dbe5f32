// The outcome of an operating-system action: done, or not with a message saying why. The os
// layer sits below the engine log, so callers log the message.
#pragma once

#include <string>
#include <utility>

namespace os {

struct Status {
    bool ok = true;
    std::string message;

    static Status Done() { return {}; }
    static Status Failed(std::string why) { return {false, std::move(why)}; }
};

}  // namespace os
