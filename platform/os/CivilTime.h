// Calendar dates and times of day to and from ticks (100 ns since 0001-01-01 00:00:00),
// in the proleptic Gregorian calendar.
#pragma once

#include <optional>
#include <string>

#include "platform/os/DeviceClock.h"

namespace os {

struct CivilTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

Ticks TicksFromCivil(const CivilTime& t);
CivilTime CivilFromTicks(Ticks ticks);

// "2026-01-01T12:00:00" (a space may stand for the T; seconds optional). Nothing on a
// malformed or impossible date.
std::optional<CivilTime> ParseIsoLocal(const std::string& text);
std::string FormatIso(const CivilTime& t);

}  // namespace os
