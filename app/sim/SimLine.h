// One line of the sim protocol to a checked command: well-formed UTF-8 JSON with no NUL byte,
// an object with a known "cmd", and every field of that command present only with its type.
// Needs nothing of the game, so the fuzz target can drive it alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// True with `command` filled when the line is a well-typed command; false with the reason.
// Ranges and meanings are left to each command.
bool ParseCommandLine(std::string_view line, nlohmann::json& command, std::string& error);

// Every command name the protocol knows, in the order of its field table.
std::vector<std::string> ProtocolCommandNames();

}  // namespace app
