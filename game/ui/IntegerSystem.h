// Short number text for every amount the game shows: scaled by a power of 1000 and given a suffix.
#pragma once

#include <string>

namespace game {

// How amounts are written: short suffixes ("1.23k", the default) or scientific notation
// ("1.23e3"). A player's preference; saves never depend on it.
enum class NumberDisplay { Short, Scientific };

void SetNumberDisplay(NumberDisplay display);
NumberDisplay CurrentNumberDisplay();

// "1.23k", "330.00AB", "5": the value divided by the divisor of its range, then its suffix.
// `round` true writes exactly two decimals, false none. The value is rounded to 15 significant
// digits first, then to the shown decimals, halves away from zero. Negative values never take a
// suffix. The decimal separator is always a point, whatever the device's locale, so texts read the
// same everywhere. Keeps no state between calls.
// With scientific notation a value of 1000 or more in size is written as one digit, the same
// decimals and "e" with the decimal exponent instead ("1.23e45", "-2.50e6", "3e3"); smaller
// values, infinities and not-a-number read as with suffixes, but without one.
std::string IntegerSystem(double number, bool round);

// A change of an amount, signed: "+1.50k", "+0.00", and "-298.00" for a loss (its own minus only).
std::string SignedIntegerSystem(double number, bool round);

}  // namespace game
