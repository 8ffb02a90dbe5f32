// The cloud save's rules, and two devices sharing one game through an in-memory server: one
// takes what the other played, a conflict keeps both games, failures retry with a growing
// pause, and a device the account unlinked stops.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "FakeCloud.h"
#include "app/sim/SimSession.h"
#include "game/persistence/CloudSync.h"
#include "game/persistence/SaveBackups.h"
#include "game/persistence/StoreText.h"
#include "platform/os/ManualClock.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;
using persistence::CloudCopy;
using persistence::SyncStep;

namespace {

TEST(CloudRule, TheNewestCopyIsTakenAndOnlyBothSidesPlayingAsksThePlayer) {
    const CloudCopy copy7{7, "2026-01-01T12:00:00Z", {}, "store"};
    struct Case {
        std::optional<int64_t> base;
        bool localChanged;
        std::optional<CloudCopy> newest;
        bool newestIsLocal;
        SyncStep step;
    };
    const Case cases[] = {
        {std::nullopt, false, std::nullopt, false, SyncStep::UpToDate},  // nothing anywhere
        {std::nullopt, true, std::nullopt, false, SyncStep::Upload},     // the account's first copy
        {7, true, copy7, false, SyncStep::Upload},                       // only here
        {7, false, copy7, false, SyncStep::UpToDate},
        {3, false, copy7, false, SyncStep::TakeThere},                   // only there
        {std::nullopt, false, copy7, false, SyncStep::TakeThere},        // a new device links
        {3, true, copy7, false, SyncStep::Conflict},                     // both
        {std::nullopt, true, copy7, false, SyncStep::Conflict},
        {3, true, copy7, true, SyncStep::Adopt},                         // ours, its answer lost
        {7, true, copy7, true, SyncStep::UpToDate},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(persistence::DecideSync(c.base, c.localChanged, c.newest, c.newestIsLocal), c.step)
            << "base " << c.base.value_or(-1) << " changed " << c.localChanged << " newest " << c.newest.has_value();
    }
}

TEST(CloudRule, FailuresWaitFiveSecondsDoublingToFiveMinutes) {
    persistence::RetryDelay delay;
    for (double expected : {5, 10, 20, 40, 80, 160, 300, 300}) EXPECT_EQ(delay.Fail(), expected);
    delay.Succeed();
    EXPECT_EQ(delay.Fail(), 5);
}

// Two devices, each a data folder; one plays at a time (the game's singletons are per process).
class CloudDevices : public testing::Test {
protected:
    void TearDown() override {
        session.reset();
        for (const char* d : {"A", "B"}) fs::remove_all(Dir(d));
    }
    fs::path Dir(const std::string& device) const {
        return fs::temp_directory_path() / ("voltmere-cloud-" + std::to_string(::getpid()) + "-" + device + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Closes the device playing now (it goes to the background and saves), starts `device`.
    void Play(const std::string& device) {
        if (session) session->host().Leave();
        session.reset();
        app::GameOptions options;
        options.persistent = true;
        options.dataFolder = Dir(device);
        options.http = cloud;
        fs::create_directories(options.dataFolder);
        session = std::make_unique<app::SimSession>(options);
        std::string error;
        ASSERT_TRUE(session->Start(error)) << error;
        Ok(R"({"cmd":"advance","seconds":1})");
    }
    Json Send(const std::string& line) { return Json::parse(session->HandleLine(line, ++lineNumber)); }
    Json Ok(const std::string& line) {
        const Json answer = Send(line);
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << " → " << answer.dump().substr(0, 400);
        return answer;
    }
    Json Cloud() { return Ok(R"({"cmd":"state"})")["cloud"]; }
    double Money() { return Ok(R"({"cmd":"state"})")["money"].get<double>(); }
    void SetMoney(double money) { Ok(R"({"cmd":"set","field":"money","value":)" + std::to_string(money) + "}"); }
    // Plays until the next full save.
    void PlayOn() { Ok(R"({"cmd":"advance","seconds":31})"); }
    // This device's game as a copy of it would go up.
    std::string GameText() {
        return persistence::EncodeStoreText(persistence::GameEntries(session->host().prefs().CommittedEntries()));
    }
    // Links A and B: A shows a code after playing a little, B enters it and takes A's game.
    void LinkBoth() {
        Play("A");
        PlayOn();
        Ok(R"({"cmd":"cloud","server":"http://cloud.test"})");
        const std::string code = Ok(R"({"cmd":"cloud","action":"code"})")["code"].get<std::string>();
        ASSERT_FALSE(code.empty());
        Play("B");
        Ok(R"({"cmd":"cloud","server":"http://cloud.test"})");
        const Json linked = Ok(R"({"cmd":"cloud","action":"link","code":")" + code + R"("})");
        ASSERT_TRUE(linked["linked"].get<bool>()) << linked.dump();
    }

    // Linked, both play with no network (B to 111, A to 222); A goes up first, then B plays on.
    void PlayApart() {
        LinkBoth();
        cloud->down = true;
        SetMoney(111);
        PlayOn();
        Play("A");
        SetMoney(222);
        PlayOn();
        cloud->down = false;
        Ok(R"({"cmd":"cloud","action":"sync"})");
        Play("B");
    }
    // Money of backup `number` of a device (1 the newest).
    double BackupMoney(const std::string& device, int number) {
        os::ManualClock clock;
        std::vector<engine::PrefEntry> backup;
        std::string error;
        EXPECT_TRUE(persistence::SaveBackups(Dir(device), clock).Read(number, backup, error)) << error;
        return persistence::SummaryOf(backup).money;
    }

    std::shared_ptr<simkit::FakeCloud> cloud = std::make_shared<simkit::FakeCloud>();
    std::unique_ptr<app::SimSession> session;
    int lineNumber = 0;
};

TEST_F(CloudDevices, PlayTimeIsSavedAndKeptOverRestartsAndPrestiges) {
    Play("A");
    auto saved = [&] {
        const Json prefs = Ok(R"({"cmd":"prefs"})");
        for (const Json& key : prefs["keys"]) {
            if (key["key"] == "PlayTime") return std::stod(key["value"].get<std::string>());
        }
        return -1.0;
    };
    EXPECT_EQ(saved(), -1.0);  // a new game has none until its first save
    Ok(R"({"cmd":"advance","seconds":39})");  // saves at 5 s and 35 s of play
    const double first = saved();
    EXPECT_GT(first, 34);
    EXPECT_LT(first, 37);
    Play("A");  // the same device again: the count goes on from the save
    EXPECT_GE(Cloud()["playTime"].get<double>(), first);
    // A prestige resets the economy, not the time played.
    for (int tech = 1; tech < 42; ++tech) {
        Ok(R"({"cmd":"set","field":"unlockedTech","index":)" + std::to_string(tech) + R"(,"value":1})");
    }
    for (const char* id : {"GUI.MorePanel", "GUI.PrestigePanelShow", "PrestidgePanel.AskPrestidge", "PrestidgePanel.Prestidge"}) {
        Ok(R"({"cmd":"press","id":")" + std::string(id) + R"("})");
        Ok(R"({"cmd":"advance","seconds":1})");
    }
    Ok(R"({"cmd":"advance","seconds":10})");
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["prestidgeMultiplier"].get<double>(), 4);
    EXPECT_GT(saved(), first);
}

TEST_F(CloudDevices, EachDeviceTakesWhatTheOtherPlayed) {
    LinkBoth();
    // B took A's game, as A left it, exactly.
    ASSERT_NE(cloud->Newest(1), nullptr);
    EXPECT_TRUE(GameText() == cloud->Newest(1)->store);
    EXPECT_FALSE(Cloud()["lastSync"].get<std::string>().empty());

    SetMoney(4321);
    PlayOn();
    Ok(R"({"cmd":"cloud","action":"sync"})");
    const std::string played = GameText();
    EXPECT_TRUE(cloud->Newest(1)->store == played);
    Play("A");
    Ok(R"({"cmd":"advance","seconds":1})");
    Ok(R"({"cmd":"cloud","action":"sync"})");
    EXPECT_EQ(Money(), 4321);
    EXPECT_EQ(Cloud()["conflict"], nullptr);
}

TEST_F(CloudDevices, BothPlayingApartKeepsBothGames) {
    PlayApart();
    const Json conflict = Ok(R"({"cmd":"cloud","action":"sync"})")["conflict"];
    ASSERT_TRUE(conflict.is_object()) << Cloud().dump();
    EXPECT_EQ(conflict["there"]["money"].get<double>(), 222);
    EXPECT_GT(conflict["here"]["playTime"].get<double>(), 0);

    // B keeps its own: A's game is a backup here, and B's goes up over it.
    const std::string mine = GameText();
    Ok(R"({"cmd":"cloud","action":"choose","keep":"here"})");
    EXPECT_EQ(Cloud()["conflict"], nullptr);
    EXPECT_EQ(cloud->Newest(1)->meta["money"].get<double>(), 111);
    EXPECT_EQ(BackupMoney("B", 1), 222);
}

TEST_F(CloudDevices, TakingTheOtherGameKeepsThisOneAsABackup) {
    PlayApart();
    Ok(R"({"cmd":"cloud","action":"sync"})");
    Ok(R"({"cmd":"cloud","action":"choose","keep":"there"})");
    Ok(R"({"cmd":"advance","seconds":2})");
    EXPECT_EQ(Money(), 222);
    EXPECT_EQ(BackupMoney("B", 1), 111);
}

TEST_F(CloudDevices, NoNetworkRetriesWithAGrowingPauseUntilItComesBack) {
    LinkBoth();
    cloud->down = true;
    SetMoney(999);
    Json state = Ok(R"({"cmd":"cloud","action":"sync"})");
    EXPECT_TRUE(state["failing"].get<bool>());
    EXPECT_NEAR(state["retryIn"].get<double>(), 5, 0.1);
    Ok(R"({"cmd":"advance","seconds":5.1})");
    EXPECT_NEAR(Cloud()["retryIn"].get<double>(), 10, 0.2);
    cloud->down = false;
    PlayOn();  // the retry finds the server, and the next save goes up
    state = Cloud();
    EXPECT_FALSE(state["failing"].get<bool>());
    EXPECT_EQ(cloud->Newest(1)->meta["money"].get<double>(), 999);
}

TEST_F(CloudDevices, ADeviceUnlinkedElsewhereSaysSoAndStops) {
    LinkBoth();
    cloud->tokens.clear();  // the account dropped every device
    SetMoney(5);
    PlayOn();
    const Json state = Ok(R"({"cmd":"cloud","action":"sync"})");
    EXPECT_FALSE(state["linked"].get<bool>());
    EXPECT_EQ(state["notice"], "unlinkedElsewhere");
    const size_t asked = cloud->requests.size();
    Ok(R"({"cmd":"advance","seconds":400})");
    EXPECT_EQ(cloud->requests.size(), asked);
}

TEST_F(CloudDevices, UnlinkingForgetsTheLinkAndTellsTheServer) {
    LinkBoth();
    const Json state = Ok(R"({"cmd":"cloud","action":"unlink"})");
    EXPECT_FALSE(state["linked"].get<bool>());
    EXPECT_EQ(cloud->requests.back().method, "DELETE");
    EXPECT_EQ(cloud->tokens.size(), 1u);  // A's only
    const Json prefs = Ok(R"({"cmd":"prefs"})");
    for (const Json& key : prefs["keys"]) {
        if (key["key"] == "cloud_token") {
            EXPECT_EQ(key["value"], "");
        }
    }
}

}  // namespace
