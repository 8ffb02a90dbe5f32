// Number text formatting and lenient parsing with a fixed decimal point.
#include "game/persistence/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#if !defined(__cpp_lib_to_chars)
#include <clocale>
#include <locale.h>
#endif

#include "engine/core/ScientificText.h"

namespace persistence {

namespace {

// Shortest form of the exponent allowed by the format: at least two digits.
void AppendExponent(std::string& out, int exponent) {
    // The sign is written for positive exponents too, and a single digit gets a leading zero: 5
    // gives "E+05", -7 gives "E-07", 120 gives "E+120".
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
}

// Significant digits (no trailing zeros) and decimal exponent of |value| at the given precision.
struct Digits {
    // The first digit stands before the decimal point, so 1234.5 is "12345" with exponent 3 and
    // 0.25 is "25" with exponent -1.
    std::string digits;
    int exponent = 0;
};

Digits ScientificDigits(double magnitude, int precision, char* buffer, size_t size) {
    // One significant digit stands before the point, so a precision of 15 asks for 14 decimals.
    const char* end = engine::ScientificText(buffer, buffer + size, magnitude, precision - 1);
    const std::string_view text(buffer, size_t(end - buffer));
    const size_t e = text.find('e');
    Digits d;
    for (char c : text.substr(0, e)) {
        if (c != '.') d.digits += c;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    // atoi reads the sign as well: "+03" gives 3 and "-05" gives -5.
    d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return d;
}

// Places the decimal point by the exponent. The precision decides where plain notation ends, so
// the same exponent can give either form: 1e15 fits 15 digits and becomes "1E+15", while
// 1234567890123456 needs 17 and stays plain.
std::string Layout(const Digits& d, int precisionUsed, bool negative) {
    std::string out = negative ? "-" : "";
    const int n = int(d.digits.size());
    if (d.exponent >= precisionUsed || d.exponent < -4) {
        out += d.digits[0];
        if (n > 1) {
            out += '.';
            out.append(d.digits, 1, std::string::npos);
        }
        AppendExponent(out, d.exponent);
    } else if (d.exponent < 0) {
        out += "0.";
        // Zeros between the point and the first digit: 0.001 has exponent -3, which gives two
        // zeros and then "1".
        out.append(size_t(-d.exponent - 1), '0');
        out += d.digits;
    } else {
        // Digits that belong before the point. For 1500 the digits are "15" and whole is 4, so two
        // zeros are added; for 1234.5 the fifth digit goes behind the point.
        const int whole = d.exponent + 1;
        out.append(d.digits, 0, size_t(std::min(whole, n)));
        if (whole > n) out.append(size_t(whole - n), '0');
        if (n > whole) {
            out += '.';
            out.append(d.digits, size_t(whole), std::string::npos);
        }
    }
    return out;
}

// Correctly rounded reading of a clean decimal text ("-123.45e6"); the lenient grammar has
// been checked before. from_chars where the library has it, else strtod in the "C" locale.
std::optional<double> ReadCleanDecimal(const std::string& clean) {
#if defined(__cpp_lib_to_chars)
    double value = 0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // from_chars leaves value unset both for too large and for too small a number, so the caller
    // has to tell the two apart with OutOfRange.
    if (result.ec == std::errc::result_out_of_range) return std::nullopt;
    return value;
#else
    // Made once and kept for the life of the process. The device's own locale could expect a comma
    // as decimal point and stop reading at the dot.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(clean.c_str(), nullptr, cLocale);
#endif
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, independent of the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The sign has been taken off already. It selects the infinity but is dropped for NaN.
std::optional<double> ParseName(std::string_view body, bool negative) {
    if (EqualsIgnoringCase(body, "Infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (EqualsIgnoringCase(body, "NaN")) return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

// The decimal position of a text's first significant digit: above 0 when it lies left of the
// decimal point. Tells a text that overflowed the double range from one that underflowed it.
long long LeadingDigitPosition(const std::string& clean) {
    const size_t e = clean.find('e');
    const std::string mantissa = clean.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) return 0;
    // The distance does not depend on the sign or leading zeros in front: "00.001" gives -2 and
    // "01" gives 1. With the exponent added, "01e400" gives 401 and "01e-400" gives -399.
    long long position = first < point ? (long long)(point - first) : -(long long)(first - point - 1);
    if (e != std::string::npos) position += std::strtoll(clean.c_str() + e + 1, nullptr, 10);
    return position;
}

double OutOfRange(const std::string& clean, bool negative) {
    const double big = LeadingDigitPosition(clean) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -big : big;
}

}  // namespace

std::string FormatNumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // The sign of a zero is kept, and "-0" parses back to negative zero.
    if (magnitude == 0) return negative ? "-0" : "0";
    char buffer[64];
    int precision = 15;
    Digits d = ScientificDigits(magnitude, precision, buffer, sizeof buffer);
    const std::string shortText = Layout(d, precision, false);
    // Reads its own text back to see whether 15 digits suffice. The double nearest 0.1 + 0.2 gives
    // "0.3", which reads back as another value, so it is written with 17 digits as
    // "0.30000000000000004".
    const std::optional<double> back = TryParseNumberText(shortText);
    if (!back || *back != magnitude) {
        precision = 17;
        d = ScientificDigits(magnitude, precision, buffer, sizeof buffer);
    }
    return Layout(d, precision, negative);
}

std::optional<double> TryParseNumberText(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    std::string_view body = text.substr(begin, end - begin);
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (const auto named = ParseName(body, negative)) return named;

    // Rebuilds the number in the strict form ReadCleanDecimal takes. The leading zero turns ".5"
    // into "0.5", and a plus sign is left out because from_chars does not accept one.
    std::string clean = negative ? "-0" : "0";
    size_t i = 0;
    bool digits = false;
    // A comma counts only after a digit and is dropped without checking group sizes: "1,234"
    // becomes "01234", while ",5" is refused.
    while (i < body.size() && (IsDigit(body[i]) || (body[i] == ',' && digits))) {
        if (body[i] != ',') {
            clean += body[i];
            digits = true;
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        const size_t firstFraction = i;
        while (i < body.size() && IsDigit(body[i])) ++i;
        // A point with no digits behind it is skipped, so "5." reads as 5; a lone "." still has no
        // digits and is refused below.
        if (i > firstFraction) {
            clean += '.';
            clean.append(body.substr(firstFraction, i - firstFraction));
            digits = true;
        }
    }
    if (!digits) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        const size_t firstDigit = j;
        while (j < body.size() && IsDigit(body[j])) ++j;
        // An exponent mark must be followed by digits: "1e" and "1e+" are not numbers.
        if (j == firstDigit) return std::nullopt;
        clean += 'e';
        clean.append(body.substr(i + 1, j - i - 1));
        i = j;
    }
    // Whatever is left over, such as the unit in "12px", makes the whole text invalid.
    if (i != body.size()) return std::nullopt;
    if (const auto value = ReadCleanDecimal(clean)) return value;
    return OutOfRange(clean, negative);
}

double ParseNumberText(std::string_view text) { return TryParseNumberText(text).value_or(0.0); }

}  // namespace persistence
