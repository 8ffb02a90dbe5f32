// Uptime text: the device's time since boot in whole seconds, as plain decimal digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace persistence {

std::string FormatUptimeText(int64_t nanos);  // whole seconds, rounded down
// Read with the number text rule; nothing when the text is not a number.
std::optional<double> ParseUptimeText(std::string_view text);

}  // namespace persistence
