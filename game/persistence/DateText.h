// Date text: an instant as the decimal text of a signed 64-bit integer whose bit 63 marks local
// time and whose bits 0-61 hold the UTC instant in ticks (100 ns since 0001-01-01).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/os/DeviceClock.h"

namespace persistence {

// The bits themselves, with the UTC instant given.
std::string EncodeDateTextUtc(os::Ticks utc);
// The UTC instant a date text names; nothing for a text that is not one or names no valid date.
std::optional<os::Ticks> DecodeDateTextUtc(std::string_view text);

// A local time of the device, turned into UTC with the clock's offset at that moment.
std::string FormatDateText(os::Ticks local, const os::DeviceClock& clock);
// Back to local time with the clock's offset at the stored instant.
std::optional<os::Ticks> ParseDateText(std::string_view text, const os::DeviceClock& clock);

// Local time to UTC: the offset is the one in force at the resulting instant.
os::Ticks LocalToUtc(os::Ticks local, const os::DeviceClock& clock);

}  // namespace persistence
