// Number text: a 64-bit float as decimal text that reads back bit for bit, always in one fixed
// culture (decimal point, "-" sign), so a save never depends on the device's number format.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace persistence {

// 15 significant digits when they read back exactly, else 17; trailing zeros dropped; plain
// notation for decimal exponents from -4 up to the digit count used minus one, otherwise
// mantissa, "E", sign and at least two exponent digits. 1234.5, 0.25, 1.5E+20, 1E-05,
// "Infinity", "-Infinity", "NaN".
std::string FormatNumberText(double value);

// Lenient reading: blanks around, a sign, group separators "," in the integer part, a decimal
// point, an exponent, or one of the three names (any case). Nothing when the text is not a number.
std::optional<double> TryParseNumberText(std::string_view text);

// As above, 0 for anything that does not parse (an empty text included).
double ParseNumberText(std::string_view text);

}  // namespace persistence
