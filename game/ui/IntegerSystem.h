// Short number text for every amount the game shows: scaled by a power of 1000 and given a suffix.
#pragma once

#include <string>

namespace game {

// "1.23k", "330.00AB", "5": the value divided by the divisor of its range, then its suffix.
// `round` true writes exactly two decimals, false none. The value is rounded to 15 significant
// digits first, then to the shown decimals, halves away from zero. Negative values never take a
// suffix. The decimal separator is always a point, whatever the device's locale, so texts read the
// same everywhere. Keeps no state between calls.
std::string IntegerSystem(double number, bool round);

}  // namespace game
