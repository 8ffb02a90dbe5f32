// Short number text for every amount the game shows: scaled by a power of 1000 and given a suffix.
#include "game/ui/IntegerSystem.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/core/ScientificText.h"
#include "engine/core/Statics.h"

namespace game {
namespace {

constexpr int kRangeCount = 31;

template <size_t N>
constexpr std::array<uint64_t, N> PowersOf(uint64_t base) {
    std::array<uint64_t, N> powers{};
    uint64_t p = 1;
    for (uint64_t& power : powers) {
        power = p;
        p *= base;
    }
    return powers;
}

// Row i divides by the double nearest 10^(3i) and ends where row i + 1 starts; the last row has
// no upper bound. Literals, since multiplying up by 1000 would round away from the nearest values.
constexpr std::array<double, kRangeCount> kDivisors = {
    1,    1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45,
    1e48, 1e51, 1e54, 1e57, 1e60, 1e63, 1e66, 1e69, 1e72, 1e75, 1e78, 1e81, 1e84, 1e87, 1e90};

constexpr std::array<std::string_view, kRangeCount> kSuffixes = {
    "",   "k",  "M",  "B",  "T",  "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ", "AK",
    "AL", "AM", "AN", "AO", "AP", "AQ", "AR", "AS", "AT", "AU", "AV", "AX", "AY", "AZ", "A?"};

constexpr int kSignificantDigits = 15;
constexpr double kScientificFrom = 1e3;

engine::Static<NumberDisplay> gDisplay{NumberDisplay::Short};
constexpr uint64_t kTopDigitsLimit = 1'000'000'000'000'000;  // 10^15

__extension__ using Wide = unsigned __int128;

// Decimal exponents RoundByIntegers handles: 5^27 is the largest power of five in 64 bits.
constexpr int kMinIntegerExponent = -13;
constexpr int kMaxIntegerExponent = kSignificantDigits - 1;

constexpr std::array<uint64_t, 28> kPowersOfFive = PowersOf<28>(5);
constexpr std::array<uint64_t, 16> kPowersOfTen = PowersOf<16>(10);

// First row whose upper bound the value is below; NaN passes no test and lands in the last.
int RangeOf(double number) {
    int row = 0;
    while (row < kRangeCount - 1 && !(number < kDivisors[size_t(row) + 1])) ++row;
    return row;
}

// A positive value rounded to 15 significant digits: value ~ digits * 10^(exponent - 14),
// with digits in [10^14, 10^15).
struct TopDigits {
    uint64_t digits = 0;
    int exponent = 0;
};

TopDigits RoundedUp(TopDigits top) {
    if (++top.digits == kTopDigitsLimit) {
        top.digits = kTopDigitsLimit / 10;
        ++top.exponent;
    }
    return top;
}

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
    const char* end = engine::ScientificText(text.data(), text.data() + text.size(), magnitude, precision);
    ParseScientific(text.data(), end, out);
}

// Whether the exact value's digits from the 16th on make half a unit of the 15th or more.
// Called only when 18 correctly rounded digits cannot tell; 767 digits hold any double exactly.
bool ExactTailRoundsUp(double magnitude) {
    Scientific exact;
    Format(magnitude, 780, exact);
    return exact.digits[kSignificantDigits] >= '5';
}

// Rounding through decimal text, for magnitudes outside what RoundByIntegers covers.
TopDigits RoundByText(double magnitude) {
    Scientific s;
    Format(magnitude, 17, s);
    TopDigits top{LeadingDigits(s, kSignificantDigits), s.exponent};
    // 18 correctly rounded digits settle the 16th exact digit unless they end in exactly 500.
    const int tail = int(LeadingDigits(s, kSignificantDigits + 3) % 1000);
    const bool up = tail > 500 || (tail == 500 && ExactTailRoundsUp(magnitude));
    return up ? RoundedUp(top) : top;
}

// Exact rounding in integers for magnitudes of 1e-13 to below 1e15, which holds every amount
// shown with a suffix: magnitude * 10^(14 - exponent) = mantissa * 5^s * 2^(e + s) fits 128 bits.
std::optional<TopDigits> RoundByIntegers(double magnitude) {
    uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = int(bits >> 52);
    if (biased == 0) return std::nullopt;  // subnormal
    const uint64_t mantissa = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    const int e = biased - 1075;  // magnitude = mantissa * 2^e
    // floor(log10 of the leading bit's value): the decimal exponent or one below it.
    for (int exponent = ((e + 52) * 78913) >> 18; exponent <= kMaxIntegerExponent; ++exponent) {
        if (exponent < kMinIntegerExponent) return std::nullopt;
        const int s = kSignificantDigits - 1 - exponent;
        const Wide scaled = Wide(mantissa) * kPowersOfFive[size_t(s)];
        const int shift = e + s;
        TopDigits top{0, exponent};
        bool up = false;
        if (shift >= 0) {
            top.digits = uint64_t(scaled << shift);
        } else {
            top.digits = uint64_t(scaled >> -shift);
            up = ((scaled >> (-shift - 1)) & 1) != 0;  // the first dropped bit is worth one half
        }
        if (top.digits >= kTopDigitsLimit) continue;  // the exponent guess was one low
        return up ? RoundedUp(top) : top;
    }
    return std::nullopt;
}

TopDigits RoundToSignificant(double magnitude) {
    if (magnitude == 0) return {};
    if (const auto top = RoundByIntegers(magnitude)) return *top;
    return RoundByText(magnitude);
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

// "d.dde±x": the rounded magnitude's first digit and `decimals` more, then its exponent.
std::string ScientificText(double number, int decimals) {
    TopDigits top = RoundToSignificant(std::fabs(number));
    const uint64_t unit = kPowersOfTen[size_t(kSignificantDigits - 1 - decimals)];
    uint64_t shown = (top.digits + unit / 2) / unit;
    if (shown == kPowersOfTen[size_t(decimals) + 1]) {  // 9.995e5 rounds up to 1.00e6
        shown /= 10;
        ++top.exponent;
    }
    std::array<char, 40> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), shown).ptr;
    std::string text = number < 0 ? "-" : "";
    text += digits[0];
    if (decimals > 0) text.append(".").append(digits.data() + 1, size_t(end - digits.data() - 1));
    return text + "e" + std::to_string(top.exponent);
}

}  // namespace

void SetNumberDisplay(NumberDisplay display) { gDisplay = display; }

NumberDisplay CurrentNumberDisplay() { return gDisplay; }

std::string IntegerSystem(double number, bool round) {
    if (gDisplay.get() == NumberDisplay::Scientific) {
        if (std::isnan(number)) return "NaN";
        if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
        if (std::fabs(number) >= kScientificFrom) return ScientificText(number, round ? 2 : 0);
    }
    const int row = RangeOf(number);
    const std::string_view suffix = kSuffixes[row];
    if (std::isnan(number)) return std::string("NaN").append(suffix);
    if (std::isinf(number))
        return std::string(number > 0 ? "Infinity" : "-Infinity").append(suffix);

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

std::string SignedIntegerSystem(double number, bool round) {
    std::string text = IntegerSystem(number, round);
    if (text.front() != '-') text.insert(text.begin(), '+');
    return text;
}

}  // namespace game
