// Number text: the exact written form, bit-for-bit round trips, lenient reading.
#include "game/persistence/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace persistence {
namespace {

// Fixes the written form of doubles with one table and the accepted spellings with another, and
// between them runs random values through both directions. TryParseNumberText reports unreadable
// text as an empty optional, whereas ParseNumberText turns it into 0. The random generators have
// fixed seeds, so a failing value turns up again on the next run.
struct Written {
    double value;
    const char* text;
};

class NumberTextFormat : public testing::TestWithParam<Written> {};

TEST_P(NumberTextFormat, WritesTheFixedForm) {
    EXPECT_EQ(FormatNumberText(GetParam().value), GetParam().text) << "value " << GetParam().value;
}

// Plain digits give way to an exponent below 0.0001 and, for values that 15 digits can hold, from
// 1e15 on. 1234567890123456 needs more than 15 digits and so stays plain at a size where 1e15 is
// already 1E+15. The exponent has a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextFormat,
    testing::Values(Written{1234.5, "1234.5"}, Written{0.25, "0.25"}, Written{1.5e20, "1.5E+20"},
                    Written{1e-5, "1E-05"}, Written{0.0001, "0.0001"}, Written{0.00012345, "0.00012345"},
                    Written{0, "0"}, Written{-0.0, "-0"}, Written{-2.5, "-2.5"}, Written{100, "100"},
                    Written{1e14, "100000000000000"}, Written{123456789012345.0, "123456789012345"},
                    Written{1e15, "1E+15"}, Written{1e100, "1E+100"}, Written{1.7976931348623157e308, "1.7976931348623157E+308"},
                    Written{5e-324, "4.94065645841247E-324"}, Written{0.1, "0.1"},
                    Written{0.1 + 0.2, "0.30000000000000004"},  // 15 digits do not read back: 17
                    Written{1.0 / 3.0, "0.33333333333333331"}, Written{2.0 / 3.0, "0.66666666666666663"},
                    Written{1234567890123456.0, "1234567890123456"},
                    Written{12345678901234567890.0, "1.2345678901234567E+19"},
                    Written{std::numeric_limits<double>::infinity(), "Infinity"},
                    Written{-std::numeric_limits<double>::infinity(), "-Infinity"},
                    Written{std::numeric_limits<double>::quiet_NaN(), "NaN"}));

// Comparing bits tells -0.0 from 0.0, which == treats as equal.
uint64_t Bits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

TEST(NumberText, EveryFiniteDoubleReadsBackBitForBit) {
    std::mt19937_64 random(20240101);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns spread over all exponents, tiny and huge; a uniform range of values
        // would mostly give large ones.
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaNs have all eleven exponent bits set, so about 1 pattern in 2048, or
        // some 98 of the 200000, is skipped here.
        if (!std::isfinite(value)) continue;
        const std::string text = FormatNumberText(value);
        const std::optional<double> back = TryParseNumberText(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(Bits(*back), bits) << "text " << text;
        ++checked;
    }
    // Makes sure the loop did not pass merely by skipping its samples.
    EXPECT_GT(checked, 190000);
}

TEST(NumberText, UsesFifteenDigitsWhenTheyReadBackElseSeventeen) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> money(0, 1e12);
    for (int i = 0; i < 2000; ++i) {
        const double value = money(random);
        char fifteen[64];
        // One digit before the point and 14 after it make 15 significant digits.
        std::snprintf(fifteen, sizeof fifteen, "%.14e", value);  // the tests run in the "C" locale
        const bool fifteenSuffice = std::strtod(fifteen, nullptr) == value;
        const std::string text = FormatNumberText(value);
        size_t digits = 0;
        // Only the part before the E is counted, so exponent digits do not add to the total.
        for (char c : text.substr(0, text.find('E'))) digits += c >= '0' && c <= '9';
        if (text.rfind("0.", 0) == 0) --digits;  // the zero before the point is not significant
        if (fifteenSuffice) {
            EXPECT_LE(digits, 15u) << text;
        } else {
            // The longer form can end in a zero that is not written, which leaves 16 digits.
            EXPECT_GE(digits, 16u) << text;
            EXPECT_LE(digits, 17u) << text;
        }
    }
}

// An empty value means that the text has to be refused.
struct Read {
    const char* text;
    std::optional<double> value;
};

class NumberTextRead : public testing::TestWithParam<Read> {};

TEST_P(NumberTextRead, ReadsLeniently) {
    const std::optional<double> got = TryParseNumberText(GetParam().text);
    // Must stop the test on a mismatch, as both optionals are dereferenced below.
    ASSERT_EQ(got.has_value(), GetParam().value.has_value()) << "text \"" << GetParam().text << "\"";
    if (got) {
        // NaN never equals itself, so it needs its own check.
        if (std::isnan(*GetParam().value)) {
            EXPECT_TRUE(std::isnan(*got));
        } else {
            EXPECT_EQ(*got, *GetParam().value) << "text \"" << GetParam().text << "\"";
        }
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Commas are skipped only after a first digit and before the point: "1,2,3" is 123, but ",5" and
// "1.5,0" are refused. An exponent mark needs digits after it, so "1e+" fails. Values too large
// become infinity and values too small become zero, and neither counts as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextRead,
    testing::Values(Read{"1234.5", 1234.5}, Read{"  1234.5\t", 1234.5}, Read{"+7", 7.0}, Read{"-0.25", -0.25},
                    Read{"1.5E+20", 1.5e20}, Read{"1.5e20", 1.5e20}, Read{"1E-05", 1e-5}, Read{"1,234,567.5", 1234567.5},
                    Read{"1,2,3", 123.0}, Read{".5", 0.5}, Read{"5.", 5.0}, Read{"-.5e1", -5.0},
                    Read{"Infinity", kInf}, Read{"-Infinity", -kInf}, Read{"infinity", kInf},
                    Read{"NaN", std::numeric_limits<double>::quiet_NaN()}, Read{"1e400", kInf}, Read{"-1e400", -kInf},
                    Read{"1e-400", 0.0}, Read{"-1e-400", -0.0}, Read{"1e-320", 1e-320},
                    Read{"", std::nullopt}, Read{"   ", std::nullopt}, Read{"abc", std::nullopt},
                    Read{"1.2.3", std::nullopt}, Read{"1,5e", std::nullopt}, Read{",5", std::nullopt},
                    Read{"1 2", std::nullopt}, Read{"--1", std::nullopt}, Read{".", std::nullopt},
                    Read{"1.5,0", std::nullopt}, Read{"0x10", std::nullopt}, Read{"1e+", std::nullopt},
                    Read{"12$", std::nullopt}));

TEST(NumberText, DigitsFarBelowTheRangeReadAsZeroAndFarAboveAsInfinity) {
    EXPECT_EQ(ParseNumberText("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(ParseNumberText("1" + std::string(400, '0')), kInf);
    // The digits alone stand for 1e-401, which would read as zero, but with the exponent the value
    // is 1e399. Digits and exponent therefore have to be combined before the range is judged.
    EXPECT_EQ(ParseNumberText("0." + std::string(400, '0') + "1e800"), kInf);
}

TEST(NumberText, AnythingUnreadableIsZero) {
    // The result is the same as for a written 0; a caller who must tell them apart needs
    // TryParseNumberText.
    EXPECT_EQ(ParseNumberText(""), 0.0);
    EXPECT_EQ(ParseNumberText("twelve"), 0.0);
    EXPECT_EQ(ParseNumberText("1,5"), 15.0);  // a comma groups digits; it is never a decimal separator
}

TEST(NumberText, IgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    bool switched = false;
    // The first installed name wins. The German and French ones come first because they write the
    // decimal separator as a comma.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            break;
        }
    }
    EXPECT_EQ(FormatNumberText(1234.5), "1234.5");
    EXPECT_EQ(ParseNumberText("1234.5"), 1234.5);
    // The locale belongs to the whole process, and the digit-count test relies on "C". The checks
    // above are EXPECTs, so a failure still reaches this line.
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched) GTEST_SKIP() << "no other locale installed";
}

}  // namespace
}  // namespace persistence
