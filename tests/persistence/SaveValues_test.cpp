// The typed value operations: vectors, date-times, numbers as number text, flags.
#include "game/persistence/SaveValues.h"

#include <gtest/gtest.h>

#include "platform/os/CivilTime.h"
#include "platform/os/ManualClock.h"

namespace persistence {
namespace {

// Writes through SaveValues and reads the PreferenceStore beneath it, or the reverse, so the
// stored form is checked as well as the round trip. The store and clock are declared before values
// because members are constructed in that order and values is built from both. gtest makes a new
// fixture for each test, so no key carries over. The clock is set by hand, which lets a fallback
// to the current time be compared exactly.
class SaveValuesTest : public testing::Test {
protected:
    engine::PreferenceStore store;
    os::ManualClock clock{0, os::TicksFromCivil({2026, 3, 4, 5, 6, 7}), 3600};
    SaveValues values{store, clock};
};

TEST_F(SaveValuesTest, VectorsAreStoredPerCoordinate) {
    values.SaveVector3("cam", {1.5f, -2.0f, 3.25f});
    EXPECT_EQ(store.GetFloat("camX"), 1.5f);
    EXPECT_EQ(store.GetFloat("camZ"), 3.25f);
    EXPECT_EQ(values.LoadVector3("cam"), (engine::Vec3{1.5f, -2.0f, 3.25f}));
    values.SaveVector2("pos", {4.0f, 5.0f});
    EXPECT_EQ(values.LoadVector2("pos"), (engine::Vec2{4.0f, 5.0f}));
    // Only Y is written, so X and Z have to be filled in one by one; a single absent coordinate
    // does not discard the vector.
    store.SetFloat("halfY", 2.0f);
    EXPECT_EQ(values.LoadVector3("half"), (engine::Vec3{0, 2.0f, 0})) << "absent coordinates load as 0";
    store.SetString("label", "hello");
    EXPECT_EQ(values.LoadNamewithoutVector2("label"), "hello");
}

TEST_F(SaveValuesTest, NumbersGoAsNumberText) {
    values.SaveDouble("Money", 1234.5);
    EXPECT_EQ(store.GetString("Money"), "1234.5");
    // A large value switches to exponent form with a capital E and a plus sign, while 1234.5 above
    // stays plain.
    values.SaveDouble("Money", 1.5e20);
    EXPECT_EQ(store.GetString("Money"), "1.5E+20");
    EXPECT_EQ(values.LoadDouble("Money"), 1.5e20);
    EXPECT_EQ(values.LoadDouble("Absent"), 0.0);
    // Unreadable text gives the same 0 as an absent key, so the result alone cannot tell the two
    // apart.
    store.SetString("Garbled", "12,5.x");
    EXPECT_EQ(values.LoadDouble("Garbled"), 0.0);
}

TEST_F(SaveValuesTest, PlainValuesAndTheirAbsentDefaults) {
    EXPECT_EQ(values.LoadInt("n"), 0);
    EXPECT_EQ(values.LoadFloat("f"), 0.0f);
    EXPECT_EQ(values.LoadString("s"), "");
    values.SaveInt("n", -7);
    values.SaveFloat("f", 0.19f);
    values.SaveString("s", "zh-CN");
    EXPECT_EQ(values.LoadInt("n"), -7);
    EXPECT_EQ(values.LoadFloat("f"), 0.19f);
    EXPECT_EQ(values.LoadString("s"), "zh-CN");
}

TEST_F(SaveValuesTest, FlagsReadAnyNonZeroAsTrueAndTakeTheirDefaultWhenAbsent) {
    EXPECT_TRUE(values.LoadFlag("AutoReplaceSwitcher", true));
    EXPECT_FALSE(values.LoadFlag("MuteSound", false));
    values.SaveFlag("MuteSound", true);
    EXPECT_EQ(store.GetInt("MuteSound"), 1);
    // A stored 0 must win over the default of true; only absence brings in the default.
    store.SetInt("AutoReplaceSwitcher", 0);
    EXPECT_FALSE(values.LoadFlag("AutoReplaceSwitcher", true));
    store.SetInt("Odd", -3);
    EXPECT_TRUE(values.LoadFlag("Odd", false));
}

TEST_F(SaveValuesTest, DateTimesRoundTripAndFallBackToNow) {
    const os::Ticks when = os::TicksFromCivil({2024, 2, 29, 23, 59, 58});
    values.SaveDateTime("When", when);
    EXPECT_EQ(store.GetString("When"), "02/29/2024 23:59:58");
    EXPECT_EQ(values.LoadDateTime("When"), when);
    EXPECT_EQ(values.LoadDateTime("Absent"), clock.LocalNow());
    // Month 13 would be a valid date if read day first, and hour 24 is refused, not carried into
    // the next day.
    for (const char* text : {"02/30/2024 10:00:00", "13/01/2024 10:00:00", "yesterday", "01/01/2024 24:00:00"}) {
        store.SetString("Bad", text);
        EXPECT_EQ(values.LoadDateTime("Bad"), clock.LocalNow()) << text;
    }
}

}  // namespace
}  // namespace persistence
