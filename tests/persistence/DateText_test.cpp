// Date text and uptime text: local-time marker, UTC ticks, the 2^62 wrap, zone rules.
#include "game/persistence/DateText.h"

#include <gtest/gtest.h>

#include "game/persistence/UptimeText.h"
#include "platform/os/CivilTime.h"
#include "platform/os/ManualClock.h"

namespace persistence {
namespace {

// Writes local times as text and reads them back under a ManualClock, so the machine's own zone
// plays no part. The number keeps UTC ticks in its low 62 bits and a marker in the top two.
// DecodeDateTextUtc stops at UTC, while ParseDateText adds the offset that holds at that instant.
// Uptime text, checked last, is a plain count of seconds.
constexpr int64_t kHour = 3600 * os::kTicksPerSecond;

// The ticks carry no zone; whether they mean local time or UTC depends on where the caller uses
// them.
os::Ticks At(int y, int mo, int d, int h, int mi = 0) { return os::TicksFromCivil({y, mo, d, h, mi, 0}); }

TEST(DateText, NoonInUtcPlusTwoIsStoredAsTenUtcAndReadBackAsNoon) {
    os::ManualClock clock(0, os::kUnixEpochTicks, 7200);
    const std::string text = FormatDateText(At(2024, 1, 1, 12), clock);
    const int64_t value = std::stoll(text);
    EXPECT_EQ(text[0], '-') << "bit 63 makes the number negative: " << text;
    EXPECT_EQ(uint64_t(value) >> 62, 2u) << "bit 63 set, bit 62 clear";
    // Masking off the marker leaves 12:00 less the 7200 second offset, which is 10:00.
    EXPECT_EQ(int64_t(uint64_t(value) & ((uint64_t(1) << 62) - 1)), At(2024, 1, 1, 10));
    EXPECT_EQ(DecodeDateTextUtc(text), At(2024, 1, 1, 10));
    EXPECT_EQ(ParseDateText(text, clock), At(2024, 1, 1, 12));
}

TEST(DateText, ReadsWithTheZoneRulesAtTheStoredInstant) {
    os::ManualClock writer(0, 0, 0);
    const std::string text = FormatDateText(At(2024, 7, 1, 12), writer);
    os::ManualClock reader(0, 0, 0);
    // Summer time from March to October, one more hour than in winter.
    reader.SetOffsetRule([](os::Ticks utc) {
        const os::CivilTime t = os::CivilFromTicks(utc);
        return t.month >= 4 && t.month <= 10 ? 7200 : 3600;
    });
    // The writer has offset 0, so the text holds 12:00 UTC. The reader's rule gives July 7200
    // seconds, hence 14:00, and January 3600, hence 13:00.
    EXPECT_EQ(ParseDateText(text, reader), At(2024, 7, 1, 14));
    EXPECT_EQ(ParseDateText(FormatDateText(At(2024, 1, 1, 12), writer), reader), At(2024, 1, 1, 13));
    EXPECT_EQ(LocalToUtc(At(2024, 7, 1, 14), reader), At(2024, 7, 1, 12));
}

TEST(DateText, AnInstantBeforeYearOneWrapsAndComesBack) {
    os::ManualClock clock(0, 0, 5 * 3600);
    const os::Ticks local = At(1, 1, 1, 2);  // 21:00 UTC on the day before 0001-01-01
    const std::string text = FormatDateText(local, clock);
    const uint64_t bits = uint64_t(std::stoll(text));
    // 02:00 less five hours is three hours below tick zero. In 62 bits that wraps to 2^62 minus
    // three hours, and decoding must turn it negative again.
    EXPECT_EQ(int64_t(bits & ((uint64_t(1) << 62) - 1)), int64_t(uint64_t(1) << 62) - 3 * kHour);
    EXPECT_EQ(DecodeDateTextUtc(text), -3 * kHour);
    EXPECT_EQ(ParseDateText(text, clock), local);
}

TEST(DateText, RefusesWhatIsNotADateText) {
    os::ManualClock clock;
    for (const char* text : {"", "abc", "12.5", "-", "99999999999999999999", "7767064994427387904",
                             "-1", "1234"}) {  // no marker bits / out of range
        EXPECT_FALSE(ParseDateText(text, clock).has_value()) << text;
    }
    // The UTC marker (bit 62) is understood as well.
    const int64_t utcMarked = int64_t(uint64_t(At(2024, 1, 1, 10)) | (uint64_t(1) << 62));
    EXPECT_EQ(DecodeDateTextUtc(std::to_string(utcMarked)), At(2024, 1, 1, 10));
}

TEST(UptimeText, WholeSecondsAsPlainDigits) {
    // The input is one nanosecond short of 86401 seconds, so the fraction is cut off and not
    // rounded.
    EXPECT_EQ(FormatUptimeText(86'400'999'999'999), "86400");
    EXPECT_EQ(FormatUptimeText(0), "0");
    EXPECT_EQ(ParseUptimeText("86400"), 86400.0);
    EXPECT_EQ(ParseUptimeText(" 12.5 "), 12.5);
    EXPECT_FALSE(ParseUptimeText("later").has_value());
}

}  // namespace
}  // namespace persistence
