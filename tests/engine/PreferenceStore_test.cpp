// The preference store's rules in memory: typed gets, one type per key, and what Save() hands
// to its backend.
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"

namespace {

using engine::PrefEntry;
using engine::PreferenceStore;

// Records what the store writes; can be told to fail.
struct FakeBackend : engine::PrefsBackend {
    // What Load hands out. Write leaves it alone, so it keeps the entries a test started with
    // whatever the store saves.
    std::vector<PrefEntry> onDisk;
    bool loadFails = false;
    bool writeFails = false;
    bool landed = true;  // a later answer about the last write (the browser's storage)
    // One inner list for each accepted write, so the size counts writes, and the same index in
    // deletedKeys belongs to the same write. Only keys are kept, not values.
    std::vector<std::vector<std::string>> writtenKeys;
    std::vector<std::vector<std::string>> deletedKeys;

    // A failing load still fills `out`, so the store has to go by the returned value and not by
    // whether entries arrived.
    bool Load(std::vector<PrefEntry>& out, std::string& error) override {
        if (loadFails) error = "unreadable";
        out = onDisk;
        return !loadFails;
    }
    bool Write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted,
               std::string& error) override {
        // Returns before anything is recorded: a failed write leaves no trace in writtenKeys or
        // deletedKeys.
        if (writeFails) {
            error = "disk full";
            return false;
        }
        // The keys stay in the order the store passed them, so the tests check that order too.
        std::vector<std::string> keys;
        for (const PrefEntry& entry : changed) keys.push_back(entry.key);
        writtenKeys.push_back(keys);
        deletedKeys.push_back(deleted);
        return true;
    }
    bool LastWriteLanded() const override { return landed; }
};

// A store over a fake backend holding two entries, a text and an int. It is left unopened, so a
// test can set keys or make loading fail before it calls Open itself.
struct BackedStore : ::testing::Test {
    BackedStore() {
        auto owned = std::make_unique<FakeBackend>();
        // Taken before the move below empties `owned`. The store owns the backend from then on, so
        // this pointer is valid only while the store lives.
        backend = owned.get();
        backend->onDisk = {{"Money", std::string("1234.5")}, {"axes", int32_t{3}}};
        store = std::make_unique<PreferenceStore>(std::move(owned));
    }
    FakeBackend* backend;
    std::unique_ptr<PreferenceStore> store;
};

// A store without a backend, never opened, still answers gets. With no default given, an absent
// key reads as 0, 0.0f or an empty string.
TEST(PreferenceStore, AbsentKeysGiveTheCallersDefault) {
    PreferenceStore store;
    EXPECT_FALSE(store.HasKey("axes"));
    EXPECT_EQ(store.GetInt("axes"), 0);
    EXPECT_EQ(store.GetInt("axes", 7), 7);
    EXPECT_EQ(store.GetFloat("MoneyCoef"), 0.0f);
    EXPECT_EQ(store.GetString("default_language"), "");
    EXPECT_EQ(store.GetString("default_language", "en"), "en");
}

// No Save is needed before a get sees the new value, and "1.5E+20" comes back as the same text,
// not reformatted as a number.
TEST(PreferenceStore, SetIsVisibleAtOnceAndKeysAreCaseSensitive) {
    PreferenceStore store;
    store.SetInt("axes", 3);
    store.SetFloat("MoneyCoef", 1.5f);
    store.SetString("Money", "1.5E+20");
    EXPECT_EQ(store.GetInt("axes"), 3);
    EXPECT_EQ(store.GetFloat("MoneyCoef"), 1.5f);
    EXPECT_EQ(store.GetString("Money"), "1.5E+20");
    EXPECT_FALSE(store.HasKey("money"));
    store.SetInt("axes", -2);
    EXPECT_EQ(store.GetInt("axes"), -2);
}

TEST(PreferenceStore, SettingAnotherTypeReplacesTheEntry) {
    PreferenceStore store;
    store.SetInt("rated", 1);
    store.SetString("rated", "yes");
    // The default of -1 tells the cases apart: 1 would mean the old int was still there, and 0
    // could be mistaken for a failed conversion.
    EXPECT_EQ(store.GetInt("rated", -1), -1) << "an int get of a text entry reads as absent";
    EXPECT_EQ(store.GetString("rated"), "yes");
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.Entries()[0].Type(), engine::PrefType::String);
}

// The order is by character code, not alphabetical: 'B' (66) comes before 'a' (97) and 'b' (98).
// Ignoring case would put "a" first.
TEST(PreferenceStore, EntriesAreSortedByKey) {
    PreferenceStore store;
    store.SetInt("b", 1);
    store.SetInt("B", 2);
    store.SetInt("a", 3);
    std::vector<std::string> keys;
    for (const PrefEntry& entry : store.Entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "b"}));
}

// "Money" is set before Open, so its "5" wins over the loaded "1234.5", while the untouched "axes"
// takes its loaded 3.
TEST_F(BackedStore, OpenLoadsButKeepsChangesMadeBeforeIt) {
    store->SetString("Money", "5");
    std::string error;
    ASSERT_TRUE(store->Open(error)) << error;
    EXPECT_EQ(store->GetString("Money"), "5");
    EXPECT_EQ(store->GetInt("axes"), 3);
}

TEST_F(BackedStore, SaveWritesOnlyWhatChangedSinceTheLastSave) {
    std::string error;
    ASSERT_TRUE(store->Open(error)) << error;
    store->SetInt("axes", 4);
    // Two sets of one key between saves make one entry in the write.
    store->SetInt("axes", 5);
    store->SetFloat("OctopusSeconds", 2.0f);
    store->DeleteKey("Money");
    ASSERT_TRUE(store->Save(error)) << error;
    ASSERT_TRUE(store->Save(error)) << error;  // nothing new: no write at all
    ASSERT_EQ(backend->writtenKeys.size(), 1u);
    // Sorted by character code, so 'O' comes before 'a'. The deleted "Money" appears only in the
    // deletion list.
    EXPECT_EQ(backend->writtenKeys[0], (std::vector<std::string>{"OctopusSeconds", "axes"}));
    EXPECT_EQ(backend->deletedKeys[0], (std::vector<std::string>{"Money"}));
}

// A full save sets every key; those set to what they hold are not written again (a float
// only when its bits are the same).
TEST_F(BackedStore, AKeySetToWhatItHoldsIsNotWrittenAgain) {
    std::string error;
    ASSERT_TRUE(store->Open(error)) << error;
    // These two match what was loaded, so they are not written. "MoneyCoef" is: 0.0f is what a get
    // of the absent key would return, but the key itself is new.
    store->SetString("Money", "1234.5");
    store->SetInt("axes", 3);
    store->SetFloat("MoneyCoef", 0.0f);
    ASSERT_TRUE(store->Save(error)) << error;
    store->SetInt("axes", 3);
    // -0.0f == 0.0f is true in C++, yet the sign bit differs, so comparing with == would miss this
    // change.
    store->SetFloat("MoneyCoef", -0.0f);
    ASSERT_TRUE(store->Save(error)) << error;
    ASSERT_EQ(backend->writtenKeys.size(), 2u);
    EXPECT_EQ(backend->writtenKeys[0], (std::vector<std::string>{"MoneyCoef"}));
    EXPECT_EQ(backend->writtenKeys[1], (std::vector<std::string>{"MoneyCoef"}));
    EXPECT_EQ(store->CommittedEntries(), store->Entries());
}

// Setting the key has to cancel its pending deletion. With "axes" in both lists, the result would
// hang on which one a backend applied first.
TEST_F(BackedStore, AKeySetAgainAfterDeletionIsWrittenNotDeleted) {
    std::string error;
    ASSERT_TRUE(store->Open(error)) << error;
    store->DeleteKey("axes");
    store->SetInt("axes", 9);
    ASSERT_TRUE(store->Save(error)) << error;
    EXPECT_EQ(backend->writtenKeys.at(0), (std::vector<std::string>{"axes"}));
    EXPECT_TRUE(backend->deletedKeys.at(0).empty());
}

TEST_F(BackedStore, AFailedSaveKeepsTheChangesForTheNextOne) {
    std::string error;
    ASSERT_TRUE(store->Open(error)) << error;
    store->SetInt("axes", 4);
    backend->writeFails = true;
    // Must exist before the Save below, which is given no error string and reports the backend's
    // reason in the log instead.
    engine::LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(log.Count("disk full"), 1) << log.Joined();
    EXPECT_TRUE(store->SaveFailing());
    backend->writeFails = false;
    ASSERT_TRUE(store->Save(error)) << error;
    EXPECT_FALSE(store->SaveFailing());
    // The failed attempt was not recorded, so index 0 is the retry: "axes" was still pending
    // though nothing set it again.
    EXPECT_EQ(backend->writtenKeys.at(0), (std::vector<std::string>{"axes"}));
}

// A write that the backend accepted and later lost: the store counts as failing until a save
// lands, and the next save writes again even with nothing new.
TEST_F(BackedStore, AWriteTheBackendLostLaterIsMadeAgain) {
    std::string error;
    ASSERT_TRUE(store->Open(error)) << error;
    store->SetInt("axes", 4);
    ASSERT_TRUE(store->Save(error)) << error;
    // The write was accepted and only now turns out lost, so SaveFailing has to ask the backend
    // again rather than remember what Save returned.
    backend->landed = false;
    EXPECT_TRUE(store->SaveFailing());
    // Nothing was set since the last save, so this second write comes from the loss alone.
    ASSERT_TRUE(store->Save(error)) << error;
    ASSERT_EQ(backend->writtenKeys.size(), 2u);
    backend->landed = true;
    EXPECT_FALSE(store->SaveFailing());
    ASSERT_TRUE(store->Save(error)) << error;
    EXPECT_EQ(backend->writtenKeys.size(), 2u) << "nothing new, nothing lost: no write";
}

// Entries that could not be read must not be overwritten by a store that knows nothing of them.
// Sets are still taken in memory, but Save fails with the store's own "not opened" error and never
// reaches the backend's Write.
TEST_F(BackedStore, AStoreThatCouldNotBeOpenedNeverWrites) {
    backend->loadFails = true;
    std::string error;
    EXPECT_FALSE(store->Open(error));
    EXPECT_EQ(error, "unreadable");
    store->SetInt("axes", 1);
    EXPECT_FALSE(store->Save(error));
    EXPECT_NE(error.find("not opened"), std::string::npos) << error;
    EXPECT_TRUE(backend->writtenKeys.empty());
}

}  // namespace
