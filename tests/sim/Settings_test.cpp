// The settings panel as a player uses it: a backup restored after a confirmation, the save
// copied to the clipboard and pasted back, a bad paste or backup refused.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/sim/SimSession.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "game/persistence/RecordCodec.h"
#include "game/persistence/SaveBackups.h"
#include "game/persistence/StoreText.h"
#include "platform/os/ManualClock.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Prepares real files on disk before the game starts, then drives the panel through protocol
// lines. The integer "marker" tells the saves apart: 2 is the current save, 1 the backup, so
// reading it shows which one is loaded.
class SettingsPanelSim : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A save with a marker, and a backup of an older one.
        engine::PreferenceStore store(std::make_unique<engine::SqlitePrefsBackend>(dir / engine::kPrefsFileName));
        std::string error;
        ASSERT_TRUE(store.Open(error)) << error;
        store.SetInt("marker", 2);
        ASSERT_TRUE(store.Save(error)) << error;
        os::ManualClock clock;
        // The backup is made from a literal set of values, so the store saved above keeps its
        // marker of 2.
        ASSERT_TRUE(persistence::SaveBackups(dir, clock).Take({{"marker", 1}}).ok);

        app::GameOptions options;
        options.persistent = true;
        options.dataFolder = dir;
        session = std::make_unique<app::SimSession>(options);
        ASSERT_TRUE(session->Start(error)) << error;
        Send(R"({"cmd":"advance","seconds":1})");
    }
    void TearDown() override {
        // The session uses the store in this folder, so it goes before the folder does.
        session.reset();
        fs::remove_all(dir);
    }

    // Reports a refused line but still returns the answer. The dump is cut to 300 characters,
    // since some answers carry a whole save.
    Json Send(const std::string& line) {
        const Json answer = Json::parse(session->HandleLine(line, ++lineNumber));
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << " → " << answer.dump().substr(0, 300);
        return answer;
    }
    // The id is pasted into the JSON unescaped, so it must hold no quotes or backslashes. The
    // second that follows gives the game time to react before the next step, and adds to the clock
    // that the restore test reads.
    void Press(const std::string& id) {
        Send(R"({"cmd":"press","id":")" + id + R"("})");
        Send(R"({"cmd":"advance","seconds":1})");
    }
    Json Text(const std::string& id) { return Send(R"({"cmd":"text","id":")" + id + R"("})"); }
    // Reads the marker through the protocol, as the running game holds it. -1 means the key is
    // missing and matches none of the values used here.
    int Marker() {
        const Json prefs = Send(R"({"cmd":"prefs"})");
        for (const Json& key : prefs["keys"]) {
            if (key["key"] == "marker") return key["value"].get<int>();
        }
        return -1;
    }
    void OpenSettings() {
        Press("GUI.MorePanel");
        Press("SettingsPanel.ShowPanel");
    }

    // Process id and test name together give each test its own folder. The initializer runs when
    // the fixture is constructed, at which point the current test is already known to gtest.
    fs::path dir = fs::temp_directory_path() / ("voltmere-settings-" + std::to_string(::getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<app::SimSession> session;
    int lineNumber = 0;
};

TEST_F(SettingsPanelSim, ABackupIsRestoredAfterTheQuestionAndTheReplacedSaveIsKept) {
    OpenSettings();
    EXPECT_EQ(Text("SettingsPanel.backupText.1")["text"].get<std::string>().rfind("1. ", 0), 0u);
    // Only one backup exists, so the second row must stay hidden.
    EXPECT_FALSE(Text("SettingsPanel.backupText.2")["visible"].get<bool>());
    Press("SettingsPanel.AskRestore.1");
    EXPECT_TRUE(Text("SettingsPanel.confirmText")["visible"].get<bool>());
    // Cancelling must leave the current save alone, hence marker 2 below.
    Press("SettingsPanel.Cancel");
    EXPECT_EQ(Marker(), 2);
    Press("SettingsPanel.AskRestore.1");
    Press("SettingsPanel.Confirm");
    // The game started again from scene 0 on the restored store.
    EXPECT_LT(Send(R"({"cmd":"state"})")["time"].get<double>(), 2.0);
    EXPECT_EQ(Marker(), 1);
    OpenSettings();
    EXPECT_TRUE(Text("SettingsPanel.backupText.2")["visible"].get<bool>());
    // Newest first: row 1 is now the replaced save with marker 2, and the backup with marker 1 has
    // moved to row 2.
    Press("SettingsPanel.AskRestore.1");  // the save the restore replaced
    Press("SettingsPanel.Confirm");
    EXPECT_EQ(Marker(), 2);
}

TEST_F(SettingsPanelSim, TheSaveGoesToTheClipboardAndOnlyAWholeOneComesBack) {
    OpenSettings();
    Press("SettingsPanel.ExportToClipboard");
    const std::string exported = Send(R"({"cmd":"clipboard"})")["text"];
    EXPECT_EQ(exported.rfind("voltmere-store 1\n", 0), 0u) << exported;
    EXPECT_EQ(Send(R"({"cmd":"state"})")["message"]["text"], "SAVE COPIED TO THE CLIPBOARD");

    Send(Json{{"cmd", "clipboard"}, {"set", exported.substr(0, exported.size() - 5)}}.dump());
    Press("SettingsPanel.AskImport");
    EXPECT_FALSE(Text("SettingsPanel.confirmText")["visible"].get<bool>());
    EXPECT_EQ(Send(R"({"cmd":"state"})")["message"]["text"], "THE CLIPBOARD HOLDS NO WHOLE SAVE; NOTHING WAS CHANGED");

    // Pasting the copy over a changed save brings the copy back.
    session->host().prefs().SetInt("marker", 5);
    std::string error;
    ASSERT_TRUE(session->host().prefs().Save(error)) << error;
    Send(Json{{"cmd", "clipboard"}, {"set", exported}}.dump());
    Press("SettingsPanel.AskImport");
    Press("SettingsPanel.Confirm");
    EXPECT_EQ(Marker(), 2);

    // A copy that went through an editor saving a byte-order mark in front comes back as well.
    session->host().prefs().SetInt("marker", 6);
    ASSERT_TRUE(session->host().prefs().Save(error)) << error;
    OpenSettings();
    Send(Json{{"cmd", "clipboard"}, {"set", "\xEF\xBB\xBF" + exported}}.dump());
    Press("SettingsPanel.AskImport");
    EXPECT_TRUE(Text("SettingsPanel.confirmText")["visible"].get<bool>());
    Press("SettingsPanel.Confirm");
    EXPECT_EQ(Marker(), 2);
}

// A save the game cannot play (a building of kind 99, checksum and all sound) is refused in
// the message line, pasted or as a backup, and the game goes on as it was.
TEST_F(SettingsPanelSim, APasteOrABackupTheGameCannotPlayIsRefusedAndNothingChanges) {
    persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
    record.buildingsSerializable = {{0, 5, 1, 1}, {99, 5, 2, 2}};
    const std::vector<engine::PrefEntry> unplayable = {{"marker", 3},
                                                       {"newData", persistence::EncodeRecordText(record)}};
    os::ManualClock clock;
    ASSERT_TRUE(persistence::SaveBackups(dir, clock).Take(unplayable).ok);
    OpenSettings();

    Send(Json{{"cmd", "clipboard"}, {"set", persistence::EncodeStoreText(unplayable)}}.dump());
    Press("SettingsPanel.AskImport");
    EXPECT_FALSE(Text("SettingsPanel.confirmText")["visible"].get<bool>());
    EXPECT_EQ(Send(R"({"cmd":"state"})")["message"]["text"], "THE CLIPBOARD HOLDS NO WHOLE SAVE; NOTHING WAS CHANGED");

    Press("SettingsPanel.AskRestore.1");
    EXPECT_FALSE(Text("SettingsPanel.confirmText")["visible"].get<bool>());
    EXPECT_EQ(Send(R"({"cmd":"state"})")["message"]["text"], "THIS BACKUP IS DAMAGED; NOTHING WAS CHANGED");
    EXPECT_EQ(Marker(), 2);
}

}  // namespace
