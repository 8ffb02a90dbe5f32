// Short number text for every amount the game shows: scaled by a power of 1000 and given a suffix.
#include "game/ui/IntegerSystem.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace game {
namespace {

constexpr int kRangeCount = 31;

// Upper bound of every range but the last; a value below none of them falls into the last.
constexpr std::array<double, kRangeCount - 1> kUpperBounds = {
    1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45,
    1e48, 1e51, 1e54, 1e57, 1e60, 1e63, 1e66, 1e69, 1e72, 1e75, 1e78, 1e81, 1e84, 1e87, 1e90};

constexpr std::array<double, kRangeCount> kDivisors = {
    1,    1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45,
    1e48, 1e51, 1e54, 1e57, 1e60, 1e63, 1e66, 1e69, 1e72, 1e75, 1e78, 1e81, 1e84, 1e87, 1e90};

constexpr std::array<std::string_view, kRangeCount> kSuffixes = {
    "",   "k",  "M",  "B",  "T",  "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ", "AK",
    "AL", "AM", "AN", "AO", "AP", "AQ", "AR", "AS", "AT", "AU", "AV", "AX", "AY", "AZ", "A?"};

constexpr int kSignificantDigits = 15;
constexpr uint64_t kTopDigitsLimit = 1'000'000'000'000'000;  // 10^15

constexpr std::array<uint64_t, 16> kPowersOfTen = {1,
                                                   10,
                                                   100,
                                                   1'000,
                                                   10'000,
                                                   100'000,
                                                   1'000'000,
                                                   10'000'000,
                                                   100'000'000,
                                                   1'000'000'000,
                                                   10'000'000'000,
                                                   100'000'000'000,
                                                   1'000'000'000'000,
                                                   10'000'000'000'000,
                                                   100'000'000'000'000,
                                                   1'000'000'000'000'000};

// First row whose upper bound the value is below; NaN passes no test and lands in the last.
int RangeOf(double number) {
    int row = 0;
    while (row < kRangeCount - 1 && !(number < kUpperBounds[row])) ++row;
    return row;
}

// A positive value rounded to 15 significant digits: value ~ digits * 10^(exponent - 14),
// with digits in [10^14, 10^15).
struct TopDigits {
    uint64_t digits = 0;
    int exponent = 0;
};

// Mantissa digits and decimal exponent of to_chars' scientific text ("d.ddde+XX").
struct Scientific {
    std::array<char, 800> digits;
    int count = 0;
    int exponent = 0;
};

void ParseScientific(const char* first, const char* last, Scientific& out) {
    out.count = 0;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') out.digits[out.count++] = *p;
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, out.exponent);
}

uint64_t LeadingDigits(const Scientific& s, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value * 10 + uint64_t(s.digits[i] - '0');
    return value;
}

void Format(double magnitude, int precision, Scientific& out) {
    std::array<char, 832> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::scientific, precision);
    ParseScientific(text.data(), result.ptr, out);
}

// Whether the exact value's digits from the 16th on make half a unit of the 15th or more.
// Called only when 18 correctly rounded digits cannot tell; 767 digits hold any double exactly.
bool ExactTailRoundsUp(double magnitude) {
    Scientific exact;
    Format(magnitude, 780, exact);
    return exact.digits[kSignificantDigits] >= '5';
}

TopDigits RoundToSignificant(double magnitude) {
    if (magnitude == 0) return {};
    Scientific s;
    std::array<char, 32> text;
    const auto shortest = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                        std::chars_format::scientific);
    ParseScientific(text.data(), shortest.ptr, s);
    // A shortest round-trip text of 15 digits or fewer is the 15-digit rounding itself (any
    // 15-digit decimal survives a trip through a double), and no half-way tie can hide behind it.
    if (s.count <= kSignificantDigits) {
        return {LeadingDigits(s, s.count) * kPowersOfTen[kSignificantDigits - s.count], s.exponent};
    }
    Format(magnitude, 17, s);
    TopDigits top{LeadingDigits(s, kSignificantDigits), s.exponent};
    const int tail = int(LeadingDigits(s, kSignificantDigits + 3) % 1000);
    const bool up = tail > 500 || (tail == 500 && ExactTailRoundsUp(magnitude));
    if (up && ++top.digits == kTopDigitsLimit) {
        top.digits = kTopDigitsLimit / 10;
        ++top.exponent;
    }
    return top;
}

// The digits shown for the rounded magnitude with `decimals` decimals, point left out, no leading
// zeros; none when every shown digit is zero. Returns how many were written.
int ShownDigits(TopDigits top, int decimals, char* out, char* outEnd) {
    if (top.digits == 0) return 0;
    const int dropped = kSignificantDigits - 1 - top.exponent - decimals;
    if (dropped <= 0) {
        char* p = std::to_chars(out, outEnd, top.digits).ptr;
        for (int i = 0; i < -dropped; ++i) *p++ = '0';  // digits beyond the 15th are zeros
        return int(p - out);
    }
    if (dropped > kSignificantDigits) return 0;
    const uint64_t unit = kPowersOfTen[dropped];
    const uint64_t rounded = (top.digits + unit / 2) / unit;
    return rounded == 0 ? 0 : int(std::to_chars(out, outEnd, rounded).ptr - out);
}

}  // namespace

std::string IntegerSystem(double number, bool round) {
    const int row = RangeOf(number);
    const std::string_view suffix = kSuffixes[row];
    if (std::isnan(number)) return std::string("NaN").append(suffix);
    if (std::isinf(number)) return std::string(number > 0 ? "Infinity" : "-Infinity").append(suffix);

    const double quotient = row == 0 ? number : number / kDivisors[row];
    const int decimals = round ? 2 : 0;
    std::array<char, 320> shown;
    const int count = ShownDigits(RoundToSignificant(std::fabs(quotient)), decimals, shown.data(),
                                  shown.data() + shown.size());

    std::array<char, 400> text;
    char* p = text.data();
    // A negative value that rounds to nothing is shown as plain zero.
    if (quotient < 0 && count > 0) *p++ = '-';
    const int integerDigits = count > decimals ? count - decimals : 1;
    const int padding = integerDigits + decimals - count;  // zeros before the first shown digit
    for (int i = 0; i < integerDigits + decimals; ++i) {
        if (i == integerDigits) *p++ = '.';
        *p++ = i < padding ? '0' : shown[size_t(i - padding)];
    }
    for (const char c : suffix) *p++ = c;
    return std::string(text.data(), p);
}

}  // namespace game
