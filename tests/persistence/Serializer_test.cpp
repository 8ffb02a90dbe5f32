// The record serializer over the preference store: absent, saved, broken and foreign entries.
#include "game/persistence/Serializer.h"

#include <gtest/gtest.h>

#include "game/persistence/Base64.h"

namespace PrefsSerializer {
namespace {

using persistence::NewPlayerData;

// Loads records from a preference store and checks the status for an entry that is absent, sound,
// broken or of another type. The status says whether the optional record may be read: it is empty
// for an absent key and for a foreign entry. The tests share no state, as each builds its own
// store.
TEST(Serializer, AnAbsentKeyGivesNoRecord) {
    engine::PreferenceStore store;
    const LoadResult got = Serializer::LoadfromPreferences(store, "newData");
    EXPECT_EQ(got.status, LoadStatus::Absent);
    EXPECT_FALSE(got.record.has_value());
}

TEST(Serializer, SavedRecordComesBack) {
    engine::PreferenceStore store;
    NewPlayerData record = NewPlayerData::Fresh();
    record.buildingsSerializable.push_back({12, 120.0, -3, 7});
    Serializer::SavetoPreferences(store, "newData", record);
    const LoadResult got = Serializer::LoadfromPreferences(store, "newData");
    // Stops the test here on failure, because the next line dereferences the optional.
    ASSERT_EQ(got.status, LoadStatus::Loaded) << got.error;
    EXPECT_EQ(*got.record, record);
}

TEST(Serializer, BrokenAndForeignEntriesAreReportedAndLeftAlone) {
    engine::PreferenceStore store;
    store.SetString("newData", "not base64!");
    const LoadResult broken = Serializer::LoadfromPreferences(store, "newData");
    EXPECT_EQ(broken.status, LoadStatus::Broken);
    // The message names the stage that failed, here the text before any record is read from it.
    EXPECT_NE(broken.error.find("record text"), std::string::npos) << broken.error;
    // Loading must not erase or rewrite an entry it cannot read.
    EXPECT_EQ(store.GetString("newData"), "not base64!");

    // A readable stream holding an int array instead of a record.
    const std::vector<uint8_t> array = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,
                                        15, 1, 0, 0, 0, 0, 0, 0, 0, 8, 11};
    // The Base64 is valid, so the text stage passes and only the type of the object inside can
    // cause the refusal.
    store.SetString("other", persistence::EncodeBase64(array));
    const LoadResult foreign = Serializer::LoadfromPreferences(store, "other");
    EXPECT_EQ(foreign.status, LoadStatus::WrongType) << foreign.error;
    EXPECT_FALSE(foreign.record.has_value());
}

}  // namespace
}  // namespace PrefsSerializer
