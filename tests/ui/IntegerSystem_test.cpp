// Tests of the short number text: every range and suffix, both roundings, signs, huge and odd
// values.
#include "game/ui/IntegerSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

// One row serves both displays: IntegerSystemTable checks it under the short suffixes, and
// ScientificTable further down checks the same kind of row under exponents.
struct Case {
    double number;
    // True asks for two decimals, false for none. Both modes round, so 2500 with false gives "3k",
    // not "2k".
    bool round;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Case. std::to_string writes six decimals, so a value one step below 1000 is still printed as
// 1000.000000.
void PrintTo(const Case& c, std::ostream* os) {
    *os << "IntegerSystem(" << std::to_string(c.number) << ", " << (c.round ? "true" : "false")
        << ")";
}

class IntegerSystemTable : public ::testing::TestWithParam<Case> {};

TEST_P(IntegerSystemTable, WritesExpectedText) {
    const Case& c = GetParam();
    EXPECT_EQ(IntegerSystem(c.number, c.round), c.expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

// The suffix row is chosen by comparing the signed number with the bounds, so a negative never
// gets one: -5000 stays "-5000.00". 65536 without decimals is 65.536 thousands, hence "66k".
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, IntegerSystemTable,
    ::testing::Values(Case{0, true, "0.00"}, Case{5, false, "5"}, Case{999.994, true, "999.99"},
                      Case{999.995, true, "1000.00"}, Case{1000, true, "1.00k"},
                      Case{1234.5, true, "1.23k"}, Case{1234.5, false, "1k"},
                      Case{2500, false, "3k"}, Case{4096, false, "4k"}, Case{65536, false, "66k"},
                      Case{999995, true, "1000.00k"}, Case{1000000, true, "1.00M"},
                      Case{123456789, true, "123.46M"}, Case{7.25e9, true, "7.25B"},
                      Case{1e12, true, "1.00T"}, Case{4.2e15, true, "4.20AA"},
                      Case{3.3e20, true, "330.00AB"}, Case{-5000, true, "-5000.00"},
                      Case{2.5e91, true, "25.00A?"}));

// The range is picked on the unrounded value, so values just under a bound keep the lower suffix.
INSTANTIATE_TEST_SUITE_P(RangeBeforeRounding, IntegerSystemTable,
                         ::testing::Values(Case{std::nextafter(1e3, 0.0), true, "1000.00"},
                                           Case{std::nextafter(1e6, 0.0), true, "1000.00k"},
                                           Case{std::nextafter(1e90, 0.0), true, "1000.00AZ"},
                                           Case{999999.4, false, "1000k"},
                                           Case{1e90, true, "1.00A?"}));

// 2.5 and 0.125 are exact in binary, so they tell this rule from rounding to even, which would
// give "2" and "0.12".
INSTANTIATE_TEST_SUITE_P(
    HalvesAwayFromZero, IntegerSystemTable,
    ::testing::Values(Case{1500, false, "2k"}, Case{2500, false, "3k"}, Case{0.5, false, "1"},
                      Case{2.5, false, "3"}, Case{-2.5, false, "-3"}, Case{0.125, true, "0.13"},
                      Case{0.005, true, "0.01"},
                      // Binary 1.00499999999999989...: 15 digits make it 1.005 first.
                      Case{1.005, true, "1.01"}, Case{0.1 + 0.2, true, "0.30"},
                      // The 16th digit decides the 15-digit rounding, however far the tail goes:
                      // exactly ...0.1249999999999995004 rounds up, ...1.2449999999999949995 and
                      // 35525473051969449984 down.
                      Case{0.1249999999999995, true, "0.13"}, Case{1.244999999999995, true, "1.24"},
                      Case{-3.552547305196945e19, true, "-35525473051969400000.00"},
                      // An exact tie at the 16th digit rounds away from zero too.
                      Case{-1000000000000005.0, true, "-1000000000000010.00"}));

// The sign goes only when every shown digit is zero: -0.004 becomes "0.00", while -0.006 rounds to
// a visible cent and keeps its minus.
INSTANTIATE_TEST_SUITE_P(
    SignsAndZeros, IntegerSystemTable,
    ::testing::Values(Case{-2500000, true, "-2500000.00"}, Case{-1e12, false, "-1000000000000"},
                      Case{-0.0, true, "0.00"}, Case{-0.004, true, "0.00"}, Case{-0.4, false, "0"},
                      Case{0.004, true, "0.00"}, Case{0, false, "0"},
                      Case{std::numeric_limits<double>::denorm_min(), true, "0.00"},
                      Case{-0.006, true, "-0.01"}));

// Digits beyond the 15th significant one are written as zeros.
INSTANTIATE_TEST_SUITE_P(
    LongDigitStrings, IntegerSystemTable,
    ::testing::Values(Case{1e100, true, "10000000000.00A?"},
                      Case{1.234567890123456789e107, true, "123456789012346000.00A?"},
                      Case{-123456789012345678.0, true, "-123456789012346000.00"},
                      Case{-1e300, true, "-1" + std::string(300, '0') + ".00"},
                      Case{kMax, true, "179769313486232" + std::string(204, '0') + ".00A?"},
                      Case{-kMax, false, "-179769313486232" + std::string(294, '0')}));

// Positive infinity passes every bound and so takes the last suffix. Negative infinity passes none
// and has no suffix. NaN is written with the last suffix whatever its sign bit.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, IntegerSystemTable,
    ::testing::Values(Case{kInf, true, "InfinityA?"}, Case{kInf, false, "InfinityA?"},
                      Case{-kInf, true, "-Infinity"},
                      Case{std::numeric_limits<double>::quiet_NaN(), true, "NaNA?"},
                      Case{-std::numeric_limits<double>::quiet_NaN(), false, "NaNA?"}));

// Entry i belongs to the bound 10^(3(i+1)), so "AA" at index 4 starts at 1e15. The order is the
// rule here: the list steps from "AV" straight to "AX", and one entry more or less would shift
// every later suffix against its power.
const char* const kSuffixes[] = {"k",  "M",  "B",  "T",  "AA", "AB", "AC", "AD", "AE", "AF",
                                 "AG", "AH", "AI", "AJ", "AK", "AL", "AM", "AN", "AO", "AP",
                                 "AQ", "AR", "AS", "AT", "AU", "AV", "AX", "AY", "AZ", "A?"};

TEST(IntegerSystemTest, EveryRangeStartsAtItsPowerOfThousandWithItsOwnSuffix) {
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        // Parsing the decimal text gives the double nearest to the power. A product of thousands
        // could land one step below the bound and fall into the lower range.
        const double bound = std::stod("1e" + std::to_string(3 * (i + 1)));
        const std::string suffix = kSuffixes[i];
        EXPECT_EQ(IntegerSystem(bound, true), "1.00" + suffix) << "at 1e" << 3 * (i + 1);
        // 123.456 times the bound lies well inside the range, so this shows the suffix holds
        // beyond the first value. The last range has no upper end.
        EXPECT_EQ(IntegerSystem(bound * 123.456, false), "123" + suffix) << "at 1e" << 3 * (i + 1);
        EXPECT_TRUE(seen.insert(suffix).second) << "suffix " << suffix << " used twice";
    }
}

// Decimal string plus one in its last place; true when a carry ran off the front.
bool Increment(std::string& digits) {
    // Trailing nines turn to zero until a digit can take the one: "1299" becomes "1300".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    // Reached only when every digit was a nine: "999" has become "000" and grows to "1000". The
    // string is then one longer, which the caller has to allow for.
    digits.insert(digits.begin(), '1');
    return true;
}

// A slow, literal reading of the rules on exact decimal digits (glibc prints any double exactly),
// to hold the fast implementation against on many values.
std::string Reference(double number, bool round) {
    // NaN must be answered before the row search, because every comparison with it is false and it
    // would end up in row 0 without a suffix.
    if (std::isnan(number)) return "NaNA?";
    // Built once, on the first call. It holds 31 entries, from 1 to 1e90, so the index row + 1
    // below stays valid as long as row is under 30.
    static const std::vector<double> powers = [] {
        std::vector<double> p;
        for (int i = 0; i <= 30; ++i) p.push_back(std::stod("1e" + std::to_string(3 * i)));
        return p;
    }();
    // Row 0 means below 1000, and every negative stays there. 1234.5 passes 1e3 but not 1e6, so it
    // ends in row 1, whose suffix is entry 0, "k".
    int row = 0;
    while (row < 30 && number >= powers[size_t(row) + 1]) ++row;
    const std::string suffix = row == 0 ? "" : kSuffixes[row - 1];
    // Infinity has no digits to cut up, so it has to leave before the printing below.
    if (std::isinf(number)) return number > 0 ? "Infinity" + suffix : "-Infinity";
    // The quotient is a double again, and its own rounding is part of what the digits below show.
    const double q = row == 0 ? number : number / powers[size_t(row)];

    std::vector<char> text(1200);
    // 790 digits after the point are more than any double needs, so nothing is rounded in the
    // print itself. The sign is left out here and put back at the end.
    std::snprintf(text.data(), text.size(), "%.790e", std::fabs(q));
    const std::string exact(text.data());
    // Skips the character at index 1, the decimal point, and leaves 791 bare digits whose value is
    // d.ddd times ten to the exponent.
    std::string digits = exact.substr(0, 1) + exact.substr(2, 790);
    int exponent = std::stoi(exact.substr(exact.find('e') + 1));
    // The 16th digit has to be read before the resize drops it. Since the digits are exact, five
    // or more there settles rounding half away from zero without looking further.
    const bool up15 = digits[15] >= '5';
    digits.resize(15);
    if (up15 && Increment(digits)) {
        // Fifteen nines carry into a one and fifteen zeros. Dropping the last zero restores 15
        // digits, and the exponent takes up the factor of ten.
        digits.pop_back();
        ++exponent;
    }
    std::string whole, fraction;
    if (exponent >= 0) {
        // Places past the 15th digit are filled with zeros, so exponent 20 yields 21 whole digits.
        // For 1.2345, exponent 0 splits the digits into "1" and "2345" plus zeros.
        digits.resize(std::max<size_t>(15, size_t(exponent) + 1), '0');
        whole = digits.substr(0, size_t(exponent) + 1);
        fraction = digits.substr(size_t(exponent) + 1);
    } else {
        whole = "0";
        // An exponent of -3 needs two zeros in front: 0.005 becomes the fraction "005" followed by
        // zeros.
        fraction = std::string(size_t(-exponent - 1), '0') + digits;
    }
    const size_t decimals = round ? 2 : 0;
    // From exponent 14 on the fraction is empty, so the size test guards the index and means there
    // is nothing left to round.
    const bool up = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    // Joining both parts lets a carry cross the point: 999.995 gives "99999", rounds up to
    // "100000" and is split again into "1000" and "00".
    std::string shown = whole + fraction;
    if (up) Increment(shown);
    while (shown.size() > decimals + 1 && shown[0] == '0') shown.erase(0, 1);
    // Judged after rounding, so that -0.004, shown as zero, loses its minus.
    const bool zero = shown.find_first_not_of('0') == std::string::npos;
    std::string result = (q < 0 && !zero) ? "-" : "";
    result += shown.substr(0, shown.size() - decimals);
    if (round) result += "." + shown.substr(shown.size() - decimals);
    return result + suffix;
}

// Random bit patterns over the whole range, and values next to the half-way points of both
// roundings, where a shortcut would show first.
TEST(IntegerSystemTest, AgreesWithLiteralReadingOfTheRulesOnManyValues) {
    // The fixed seed makes every run test the same values, so a failure can be repeated.
    std::mt19937_64 random(20261222);
    std::vector<double> values;
    for (int i = 0; i < 4000; ++i) {
        const double v = std::bit_cast<double>(random());
        // Random bits also form NaN, infinities and values so tiny that they show only zeros, and
        // these add nothing here.
        if (std::isfinite(v) && std::fabs(v) > 1e-20) values.push_back(v);
    }
    std::uniform_real_distribution<double> mantissa(1, 10);
    for (int i = 0; i < 6000; ++i) {
        // The exponents run from -20 to 109, so the values reach past the last bound at 1e90.
        const double v = mantissa(random) * std::pow(10.0, int(random() % 130) - 20);
        values.push_back(i % 5 == 0 ? -v : v);
    }
    for (int cents = 0; cents < 100000; cents += 97) {
        // The four ties hit both roundings with and without a suffix. For cents = 97 they are
        // 0.975, 97.5, 97005 (97.005k) and 9.75e13 (97.5T).
        for (const double tie :
             {cents / 100.0 + 0.005, cents * 1.0 + 0.5, cents * 1e3 + 5.0, (cents + 0.5) * 1e12}) {
            values.push_back(tie);
            // One step off the tie differs only beyond the 15th digit. The value just below 97.5
            // is therefore first rounded back to 97.5 and then shown as 98.
            values.push_back(std::nextafter(tie, 0.0));
            values.push_back(std::nextafter(tie, 1e300));
        }
    }
    int failures = 0;
    for (const double v : values) {
        for (const bool round : {true, false}) {
            const std::string expected = Reference(v, round);
            const std::string actual = IntegerSystem(v, round);
            // Every mismatch is counted but only the first ten are printed. Hexfloat gives the
            // exact bits of the value to try again.
            if (actual != expected && ++failures <= 10) {
                ADD_FAILURE() << "IntegerSystem(" << std::hexfloat << v << ", " << round
                              << ") = " << actual << ", expected " << expected;
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << values.size() * 2 << " values";
}

// The device locale must not leak into the text: a comma-decimal culture still gets points.
TEST(IntegerSystemTest, IgnoresTheProcessLocale) {
    // The returned pointer refers to storage that a later setlocale call may overwrite, so the
    // name is copied.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no comma-decimal locale installed";
    }
    const std::string text = IntegerSystem(1234.5, true);
    // The locale belongs to the whole process, so it is put back before anything else runs.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(text, "1.23k");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The scientific display, set for one test and put back after it.
class ScientificTable : public ::testing::TestWithParam<Case> {
protected:
    // The display mode outlives a single call, so TearDown must return it to Short, which the
    // other tables here expect. GoogleTest runs TearDown after a failed check too.
    void SetUp() override { SetNumberDisplay(NumberDisplay::Scientific); }
    void TearDown() override { SetNumberDisplay(NumberDisplay::Short); }
};

TEST_P(ScientificTable, WritesExpectedText) {
    const Case& c = GetParam();
    EXPECT_EQ(IntegerSystem(c.number, c.round), c.expected);
}

// The mantissa is rounded as the short text is (15 digits, then halves away from zero) and
// carries into the exponent; below 1000 nothing changes but the missing suffix.
INSTANTIATE_TEST_SUITE_P(
    Scientific, ScientificTable,
    ::testing::Values(Case{1.23e45, true, "1.23e45"}, Case{1000, true, "1.00e3"}, Case{1234.5, false, "1e3"},
                      Case{2500, false, "3e3"}, Case{999995, true, "1.00e6"}, Case{999.995, true, "1000.00"},
                      Case{5, false, "5"}, Case{-2500000, true, "-2.50e6"}, Case{-999.4, false, "-999"},
                      Case{2.5e91, true, "2.50e91"}, Case{kMax, true, "1.80e308"}, Case{1.005e3, true, "1.01e3"},
                      Case{kInf, true, "Infinity"}, Case{-kInf, false, "-Infinity"},
                      Case{std::numeric_limits<double>::quiet_NaN(), true, "NaN"}));

// A change shows its sign: a plus before nothing lost, the amount's own minus before a loss, and
// a loss too small to show reads as no change.
class SignedTable : public ::testing::TestWithParam<Case> {};

TEST_P(SignedTable, WritesExpectedText) {
    const Case& c = GetParam();
    EXPECT_EQ(SignedIntegerSystem(c.number, c.round), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SignedTable,
    ::testing::Values(Case{1500, true, "+1.50k"}, Case{0, true, "+0.00"}, Case{-298, true, "-298.00"},
                      Case{-0.004, true, "+0.00"}, Case{-0.4, false, "+0"}, Case{-2500000, false, "-2500000"}));

}  // namespace
}  // namespace game
