// Saving and loading through the sim as a player meets them: buildings and economy back after a
// restart, the save schedule, saves of other writers, time away and its panel, broken records.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimSession.h"
#include "SimFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/Base64.h"
#include "game/persistence/DateText.h"
#include "game/persistence/NumberText.h"
#include "game/persistence/RecordCodec.h"

namespace {

using Json = nlohmann::json;

// Checks what the game writes to its preference store and what it makes of that store at the next
// start. Some tests play through commands and then restart or pause; others write a record and
// time marks into the store first and let the first frames load them. Seeding therefore has to
// come before any frame command. A manual clock supplies both uptime and wall-clock time, so time
// away and the income credited for it can be compared as exact numbers. Records pass through the
// same codec functions when tests seed them and when they read them back.
constexpr int kWindTurbine = 0;
constexpr int kUltraGenerator = 31;
constexpr int kThermoNuclear = 17;
constexpr double kDay = 86400;
constexpr int64_t kNanos = 1'000'000'000;

class SavingSim : public simkit::SimFixture {
protected:
    // No frame yet: a save seeded before the first one is what the game finds.
    void SetUp() override { StartSession(); }

    // Before the first frame nothing has read the store: a save seeded here is what the game finds.
    engine::PreferenceStore& prefs() { return session->host().prefs(); }

    Json State() { return Send(R"({"cmd":"state"})"); }
    void Frames(int n) { Ok({{"cmd", "frames"}, {"n", n}}); }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    // Takes any JSON value, so the same helper sets numbers and booleans such as autoReplacing.
    void Set(const std::string& field, const Json& value) { Ok({{"cmd", "set"}, {"field", field}, {"value", value}}); }
    // Requires the press to succeed. Tests that expect a refusal use Send and read the ok flag.
    void Press(const std::string& id) { Ok({{"cmd", "press"}, {"id", id}}); }
    Json Text(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}}); }
    void Tap(int x, int y) { Ok({{"cmd", "tap"}, {"tile", {x, y}}}); }

    // The kind is the number at the end of the button id, so kind 0 presses
    // BuildGUI.ChooseBuilding.0. The taps only pick tiles; one PlaceBuilding press at the end
    // places them all, and the sequence of the tiles is the sequence given.
    void Build(int kind, const std::vector<std::pair<int, int>>& tiles) {
        Press("GUI.BuildMode");
        Press("BuildGUI.ChooseBuilding." + std::to_string(kind));
        Frames(20);
        for (auto [x, y] : tiles) Tap(x, y);
        Press("BuildingSystem.PlaceBuilding");
        Frames(20);
    }

    // A returning player's store: the marks of a save made `awaySeconds` ago on this device.
    void SeedReturningSave(double awaySeconds) {
        os::ManualClock& clock = session->clock();
        const int64_t savedUptime = clock.UptimeNanos() / kNanos;
        prefs().SetString("LastSavedUptime", std::to_string(savedUptime));
        prefs().SetString("DateString", persistence::FormatDateText(clock.LocalNow(), clock));
        clock.Advance(awaySeconds);
    }
    // Goes to the background, as if the HUD had measured 4 a second at that save, for `seconds`
    // of the device's time, and comes back; the money before.
    double AwayWithFourASecond(double seconds) {
        Ok({{"cmd", "pause"}});
        prefs().SetString("MoneyGain", "4");
        const double money = State()["money"].get<double>();
        session->clock().Advance(seconds);
        Ok({{"cmd", "resume"}});
        Frames(2);
        return money;
    }
    void SeedRecord(const persistence::NewPlayerData& record) {
        prefs().SetString("newData", persistence::EncodeRecordText(record));
    }

};

TEST_F(SavingSim, ARestartBringsBackEveryBuildingInOrderAndTheEconomy) {
    Frames(5);
    Set("money", 1e6);
    Build(kWindTurbine, {{1, 1}, {0, 1}, {-1, 1}});
    Set("CoalBurner_ProductionLvl", 3);
    Set("researchPoints", 42.5);
    Set("autoReplacing", true);
    Advance(3);
    // Taken after the last advance, so it is the state directly before the restart that the loaded
    // one is compared with.
    const Json before = State();
    Ok({{"cmd", "restart"}});
    Frames(2);
    const Json after = State();
    // JSON arrays are equal only if their entries match in sequence, so this covers the order of
    // the buildings as well as every field of each.
    EXPECT_EQ(after["buildings"], before["buildings"]);
    ASSERT_EQ(after["buildings"].size(), 3u);
    EXPECT_EQ(after["money"], before["money"]);
    EXPECT_EQ(after["researchPoints"], 42.5);
    EXPECT_EQ(after["autoReplacing"], true);
    EXPECT_EQ(after["catalogue"]["CoalBurner"]["productionlvl"], 3);
    EXPECT_EQ(after["catalogue"]["CoalBurner"]["heatProduction"], before["catalogue"]["CoalBurner"]["heatProduction"]);
    // The comparison above would also pass if neither value had been upgraded. Being over the base
    // 680 shows that level 3 really took effect.
    EXPECT_GT(after["catalogue"]["CoalBurner"]["heatProduction"].get<double>(), 680);
}

TEST_F(SavingSim, APlantSavedWithTwoMinutesLeftHasTwoMinutesAfterTheRestart) {
    persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
    // A heat plant needs a generator beside it, or it explodes.
    record.buildingsSerializable = {{kThermoNuclear, 120, 2, 2}, {kWindTurbine, 3.5, 1, 1}, {kUltraGenerator, 0, 2, 1}};
    SeedRecord(record);
    // No time away, so the saved lifetimes are not mixed with any effect of an absence.
    SeedReturningSave(0);
    Frames(3);
    const Json buildings = State()["buildings"];
    ASSERT_EQ(buildings.size(), 3u) << buildings.dump();
    // Buildings come back in the sequence of the record, so each index below refers to the entry
    // seeded at that place.
    EXPECT_EQ(buildings[0]["buildingType"], kThermoNuclear);
    EXPECT_EQ(buildings[0]["lifetime"], 119.0);  // its first second of heat runs as it starts
    EXPECT_EQ(buildings[1]["lifetime"], 3.5);
    EXPECT_EQ(buildings[2]["buildingType"], kUltraGenerator);
}

TEST_F(SavingSim, ANewGameReadsNothingAndIsWrittenWholeFiveSecondsAfterLoading) {
    Frames(5);
    EXPECT_FALSE(prefs().HasKey("DateString"));
    // Together with the five frames this stays just under five seconds, so nothing may be written
    // yet. The further second below passes the mark and gives the save, which is spread over
    // frames, time to finish.
    Advance(4.5);
    EXPECT_FALSE(prefs().HasKey("DateString"));
    Advance(1);
    for (const char* key : {"DateString", "LastSavedUptime", "newData", "Money", "Power", "ResPoints",
                            "DarkEnergyReactor_ProductionLvl", "theBiggestResearchCenter_ResPointsProduction",
                            "Battery_Capacity", "MoneyGain", "PowerGain", "ResearchGain", "MuteSound",
                            "AutoReplaceSwitcher", "OctopusLVL", "achiv_researchedTech"}) {
        EXPECT_TRUE(prefs().HasKey(key)) << key;
    }
    // From now on the game is a returning one.
    Ok({{"cmd", "restart"}});
    Frames(3);
    EXPECT_EQ(State()["STATS_LOADED"], true);
    // A record that cannot be decoded is copied to this key, so its absence shows that the game
    // could read the record it had written.
    EXPECT_FALSE(prefs().HasKey("newData_unreadable_1"));
}

// The trip to the background saves whole while the periodic save is between its frames; the
// rest of that save must not commit its earlier date beside the uptime after the time away.
TEST_F(SavingSim, APauseDuringTheSpreadSaveLeavesTheTimeMarksOfOneMoment) {
    // Steps one frame at a time until the date is written and the uptime is not, which is the gap
    // inside the spread save. The limit of 600 frames keeps the loop from running forever if that
    // gap never appears.
    int frames = 0;
    while (!(prefs().HasKey("DateString") && !prefs().HasKey("LastSavedUptime")) && frames++ < 600) Frames(1);
    ASSERT_FALSE(prefs().HasKey("LastSavedUptime"));
    Ok({{"cmd", "pause"}});
    // The pause has just saved everything, so these two marks belong to one moment and are the
    // pair that must survive the resume.
    const std::string date = prefs().GetString("DateString");
    const std::string uptime = prefs().GetString("LastSavedUptime");
    Ok({{"cmd", "clock"}, {"advance", 3600}});
    Ok({{"cmd", "resume"}});
    // Gives the interrupted save the frames in which it would have gone on writing.
    Frames(5);
    std::map<std::string, engine::PrefEntry::Value> committed;
    // Reads the committed entries, because the rule concerns what has been committed together and
    // not only the current values.
    for (const engine::PrefEntry& e : prefs().CommittedEntries()) committed[e.key] = e.value;
    EXPECT_EQ(std::get<std::string>(committed["DateString"]), date);
    EXPECT_EQ(std::get<std::string>(committed["LastSavedUptime"]), uptime);
}

TEST_F(SavingSim, TwoPlacedOneDeletedSavesOne) {
    Frames(5);
    Set("money", 1e6);
    Build(kWindTurbine, {{1, 1}, {0, 1}});
    Press("GUI.DeleteMode");
    Frames(5);
    Tap(1, 1);
    Press("BuildingSystem.DeleteBuildings");
    Frames(20);
    // A pause saves at once, so the test need not wait for the periodic save.
    Ok({{"cmd", "pause"}});
    const persistence::RecordResult record = persistence::DecodeRecordText(prefs().GetString("newData"));
    ASSERT_TRUE(record.ok());
    ASSERT_EQ(record.value().buildingsSerializable.size(), 1u);
    // Turbines stood at x 1 and x 0 and the one at x 1 was deleted, so the remaining entry must
    // have x 0.
    EXPECT_EQ(record.value().buildingsSerializable[0].x, 0);
}

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// vector, which the caller reports with the file's name.
std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VOLTMERE_TEST_DATA_DIR) + "/saves/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(SavingSim, SavesOfTheOtherWriterLoadAndOldTechnologyArraysGrowTo42) {
    struct Case {
        const char* file;
        size_t techs;
    };
    for (const Case c : {Case{"null-grid-techs27.bin", 42}, Case{"techs31.bin", 42}, Case{"techs32.bin", 42},
                         Case{"typical.bin", 42}}) {
        // Starts a session again for each file, because a record must be in the store before the
        // first frame.
        SetUp();
        const std::vector<uint8_t> stream = ReadFixture(c.file);
        ASSERT_FALSE(stream.empty()) << c.file;
        // Decoded here as well, so the expected number of buildings comes from the file itself and
        // not from a figure kept in the test.
        const persistence::RecordResult expected = persistence::DecodeRecordStream(stream.data(), stream.size());
        ASSERT_TRUE(expected.ok()) << c.file;
        prefs().SetString("newData", persistence::EncodeBase64(stream));
        SeedReturningSave(0);
        Frames(2);
        const Json s = State();
        EXPECT_EQ(s["unlockedTechs"].size(), c.techs) << c.file;
        EXPECT_EQ(s["buildings"].size(), expected.value().buildingsSerializable.size()) << c.file;
        EXPECT_EQ(s["BUILDINGS_SYSTEM_LOADED"], true) << c.file;
    }
}

// A technology list of a length no version wrote: the entries it has are read, the missing ones
// are unresearched, entries past 41 are ignored, and the next save writes all 42.
TEST_F(SavingSim, ATechnologyListOfAnotherLengthReadsWhatItHas) {
    // Covers an empty list, one two entries short and one eight entries too long.
    for (const size_t length : {size_t(0), size_t(40), size_t(50)}) {
        SetUp();
        persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
        record.unlockedTechs.assign(length, 1);
        SeedRecord(record);
        SeedReturningSave(0);
        Frames(5);
        const std::vector<int> flags = State()["unlockedTech"].get<std::vector<int>>();
        ASSERT_EQ(flags.size(), 42u) << length;
        // Technology 0 counts as researched even when the list is empty.
        EXPECT_EQ(flags[0], 1) << length;
        for (size_t i = 1; i < flags.size(); ++i) {
            // With 40 entries technologies 1 to 39 are researched and 40 and 41 are not; with 50
            // all of them are.
            const bool researched = i < length;
            EXPECT_EQ(flags[i], researched ? 1 : 0) << length << " entries, technology " << i;
            // A researched technology has no button, so the text command must fail for it. Send is
            // used because that failure is an expected answer.
            const bool button = Send(Json{{"cmd", "text"}, {"id", "ResearchGUI.UnlockTech." + std::to_string(i)}}.dump())["ok"];
            EXPECT_EQ(button, !researched) << length << " entries, technology " << i;
        }
        Advance(6);  // the first full save
        // Two different fields: unlockedTech was read after the load, while unlockedTechs is
        // compared once a save has gone by.
        EXPECT_EQ(State()["unlockedTechs"], Json(flags)) << length;
    }
}

TEST_F(SavingSim, TimeAwayIsTheUptimeDifferenceWhateverTheWallClockSays) {
    prefs().SetString("LastSavedUptime", "1000");
    prefs().SetString("DateString", persistence::FormatDateText(session->clock().LocalNow(), session->clock()));
    // 4600 less the stored 1000 gives the 3600 seconds expected. Setting the wall clock back a
    // month below must not alter that.
    session->clock().SetUptimeNanos(4600 * kNanos);
    session->clock().SetLocal(session->clock().LocalNow() - int64_t(30 * kDay) * os::kTicksPerSecond);  // set back a month
    Frames(3);
    EXPECT_EQ(State()["secondsDifference"], 3600.0);
}

TEST_F(SavingSim, AfterADeviceRestartTheDateTextDecides) {
    os::ManualClock& clock = session->clock();
    prefs().SetString("LastSavedUptime", "100000");
    prefs().SetString("DateString", persistence::FormatDateText(clock.LocalNow(), clock));
    clock.Advance(7200);
    // Set after the advance so that the uptime is exactly 500 s. That is less than the stored
    // 100000, which can only mean the device restarted, so the 7200 s come from the date text.
    clock.SetUptimeNanos(500 * kNanos);
    Frames(3);
    EXPECT_EQ(State()["secondsDifference"], 7200.0);
}

TEST_F(SavingSim, UnreadableOrAbsurdTimeMarksCountAsNoTimeAway) {
    struct Case {
        const char* uptime;
        double wallClockAdvance;
    };
    for (const Case c : {Case{"garbage", 0}, Case{"NaN", 0}, Case{"-5", 0}, Case{"1e300", 0}}) {
        SetUp();
        prefs().SetString("LastSavedUptime", c.uptime);
        prefs().SetString("DateString", persistence::FormatDateText(session->clock().LocalNow(), session->clock()));
        prefs().SetString("MoneyGain", "10");
        session->clock().Advance(c.wallClockAdvance);
        Frames(3);
        const Json s = State();
        EXPECT_EQ(s["secondsDifference"], 0.0) << c.uptime;
        EXPECT_EQ(s["chronoPanelOpen"], false) << c.uptime;
    }
}

// However long the absence, money and research are credited for exactly one day and the
// countdowns have run out: years by the uptime, or by the wall clock after a device restart.
TEST_F(SavingSim, AnAbsenceOfYearsCreditsOneDay) {
    constexpr double kYear = 365 * kDay;
    struct Case {
        const char* savedUptime;
        double uptimeNow;
        double wallClockAdvance;
    };
    for (const Case c : {Case{"1000", 1000 + 11 * kYear, 11 * kYear}, Case{"1e300", 500, 40 * kYear},
                         Case{"100000", 500, 100 * kYear}}) {
        SetUp();
        const std::string name = std::string(c.savedUptime) + ", " + std::to_string(c.wallClockAdvance / kYear) + " years";
        prefs().SetFloat("new_income", 0.19f);
        prefs().SetString("MoneyGain", "10");
        prefs().SetString("ResearchGain", "2");
        prefs().SetFloat("OctopusSeconds", 300);
        prefs().SetInt("OctopusLVL", 3);
        prefs().SetString("LastSavedUptime", c.savedUptime);
        prefs().SetString("DateString", persistence::FormatDateText(session->clock().LocalNow(), session->clock()));
        session->clock().Advance(c.wallClockAdvance);
        session->clock().SetUptimeNanos(int64_t(c.uptimeNow) * kNanos);
        Frames(3);
        const Json s = State();
        EXPECT_EQ(s["money"], 164160.0) << name;
        EXPECT_EQ(s["researchPoints"], 32832.0) << name;
        EXPECT_EQ(s["chronoPanelOpen"], true) << name;
        EXPECT_EQ(s["octopusLvl"], 3) << name;
        EXPECT_LE(s["octTimer"].get<double>(), 0) << name;
    }
}

// A save and a return within the same whole second of uptime: the device has not restarted and
// no time has passed, whatever the wall clock did meanwhile; at a start and on coming back alike.
TEST_F(SavingSim, EqualUptimesMeanNoTimeAwayWhateverTheWallClockSays) {
    prefs().SetString("MoneyGain", "10");
    SeedReturningSave(0);
    prefs().SetString("DateString", persistence::FormatDateText(session->clock().LocalNow() - int64_t(kDay) * os::kTicksPerSecond,
                                                                session->clock()));
    Frames(3);
    EXPECT_EQ(State()["secondsDifference"], 0.0);
    EXPECT_EQ(State()["chronoPanelOpen"], false);

    Advance(70);  // the return path only runs a minute after the start
    Ok({{"cmd", "pause"}});
    prefs().SetString("MoneyGain", "10");
    const double money = State()["money"].get<double>();
    session->clock().SetLocal(session->clock().LocalNow() + int64_t(kDay) * os::kTicksPerSecond);
    Ok({{"cmd", "resume"}});
    Frames(2);
    const Json s = State();
    EXPECT_EQ(s["secondsDifference"], 0.0);
    EXPECT_EQ(s["chronoPanelOpen"], false);
    EXPECT_EQ(s["money"].get<double>(), money);
}

TEST_F(SavingSim, BackClosesTheOfflinePanelAsItsCloseButtonDoes) {
    SeedReturningSave(3600);
    Frames(3);
    ASSERT_EQ(State()["chronoPanelOpen"], true);
    // The panel takes the back key, so it must not also quit the game.
    EXPECT_EQ(Ok({{"cmd", "key"}, {"key", "back"}})["quit"], false);
    Frames(30);
    EXPECT_EQ(State()["chronoPanelOpen"], false);
    EXPECT_EQ(State()["message"]["visible"], false);
}

TEST_F(SavingSim, TwoDaysAwayCreditOneDayAndThePanelSaysSoAndDoublesOnce) {
    prefs().SetFloat("new_income", 0.19f);
    prefs().SetString("MoneyGain", "10");
    prefs().SetString("ResearchGain", "-1");
    // 176461 seconds, shown in full as 2d 1h 1m 1s, but credited only up to one day: 10 × 86400 ×
    // 0.19 = 164160.
    SeedReturningSave(2 * kDay + 3661);
    Ok({{"cmd", "ads"}, {"fill", true}});
    Frames(3);
    Json s = State();
    EXPECT_EQ(s["money"], 164160.0);
    EXPECT_EQ(s["researchPoints"], 0.0);
    EXPECT_EQ(s["chronoPanelOpen"], true);
    EXPECT_EQ(Text("GUI.chronoMoneyText")["text"], "164.16k");
    EXPECT_EQ(Text("GUI.chronoResText")["text"], "FCK! ERROR...");
    EXPECT_EQ(Text("GUI.chronoTimeText")["text"], "YOU WERE OFFLINE 2d 1h 1m 1s");
    // rfind from position 0 gives 0 only if the text starts with these characters, whatever
    // follows them.
    EXPECT_EQ(Text("GUI.chronoSpecialText")["text"].get<std::string>().rfind("... ", 0), 0u);

    Press("GUI.DoubleOfflineIncome");
    Frames(2);
    // The same 164160 is paid a second time, on top of the amount credited when the game was
    // loaded.
    EXPECT_EQ(State()["money"], 328320.0);
    EXPECT_EQ(Text("GUI.chronoMoneyText")["text"], "328.32k");
    EXPECT_EQ(Text("GUI.x2")["visible"], true);
    const Json again = Send(R"({"cmd":"press","id":"GUI.DoubleOfflineIncome"})");
    EXPECT_FALSE(again["ok"].get<bool>());  // the button is gone after a success
    Press("StatsManager.AddChronoData");
    Frames(30);
    EXPECT_EQ(State()["chronoPanelOpen"], false);
    // Closing the panel must not credit the income again, so the balance stays at the doubled
    // figure.
    EXPECT_EQ(State()["money"].get<double>(), 328320.0);
}

TEST_F(SavingSim, WithoutAnAdvertisementTheDoublingWaitsAndPaysNothing) {
    prefs().SetString("MoneyGain", "10");
    SeedReturningSave(3600);
    Ok({{"cmd", "ads"}, {"fill", false}});
    Frames(3);
    EXPECT_EQ(State()["money"], 9000.0);  // 10 × 3600 × 0.25: a game older than the factor mark
    Advance(0.5);
    EXPECT_EQ(Text("GUI.LoadingText")["text"].get<std::string>().rfind("LOADING", 0), 0u);
    // With no advertisement to show, the press is refused and the balance below stays at the
    // single credit.
    EXPECT_FALSE(Send(R"({"cmd":"press","id":"GUI.DoubleOfflineIncome"})")["ok"].get<bool>());
    EXPECT_EQ(State()["money"], 9000.0);
}

TEST_F(SavingSim, PowerIsCreditedForTheWholeTimeUpToTheCapacity) {
    struct Case {
        const char* gain;
        double expected;
    };
    // No factor is stored, so 0.25 applies as it does for money. A gain of 1 gives 50 + 3600 ×
    // 0.25 = 950, cut to the capacity of 200; a gain of 0.1 gives 50 + 90 = 140.
    for (const Case c : {Case{"1", 200}, Case{"0.1", 140}}) {
        SetUp();
        prefs().SetString("PowerGain", c.gain);
        prefs().SetString("PwrCapacitance", "200");
        prefs().SetString("Power", "50");
        SeedReturningSave(3600);
        Frames(3);
        EXPECT_DOUBLE_EQ(State()["tempPower"].get<double>(), c.expected) << c.gain;
    }
}

TEST_F(SavingSim, ReturningAfterAMinuteCreditsAndOpensThePanelButNotAfter45Seconds) {
    Frames(5);
    Advance(70);  // the return path only runs a minute after the start
    Set("lastgameMoneyGain", 0);
    Ok({{"cmd", "pause"}});
    session->clock().Advance(45);
    Ok({{"cmd", "resume"}});
    Frames(2);
    EXPECT_EQ(State()["chronoPanelOpen"], false);

    const double money = AwayWithFourASecond(100);
    const Json s = State();
    EXPECT_EQ(s["chronoPanelOpen"], true);
    EXPECT_EQ(s["secondsDifference"], 100.0);
    EXPECT_DOUBLE_EQ(s["money"].get<double>(), money + 4 * 100 * 0.19);
}

// A start soon after the last save (a reload) credits the time away without the offline panel;
// only more than a minute away opens it.
TEST_F(SavingSim, AStartWithinAMinuteCreditsQuietlyAndOnlyLongerOpensThePanel) {
    struct Case {
        double away;
        bool panel;
    };
    for (const Case c : {Case{8, false}, Case{60, false}, Case{61, true}, Case{3600, true}}) {
        SetUp();
        prefs().SetFloat("new_income", 0.19f);
        prefs().SetString("MoneyGain", "10");
        SeedReturningSave(c.away);
        Frames(3);
        const Json s = State();
        EXPECT_DOUBLE_EQ(s["money"].get<double>(), 10 * c.away * 0.19) << c.away;
        EXPECT_EQ(s["chronoPanelOpen"], c.panel) << c.away;
        EXPECT_EQ(Text("GUI.chronoTimeText")["visible"], c.panel) << c.away;
    }
}

// Real time since the start goes on while the game is in the background: two hours away after
// 45 s of play are credited on coming back.
TEST_F(SavingSim, TimeInTheBackgroundCountsAsRealTimeSinceTheStart) {
    Frames(5);
    Advance(45);
    const double money = AwayWithFourASecond(7200);
    const Json s = State();
    EXPECT_EQ(s["chronoPanelOpen"], true);
    EXPECT_EQ(s["secondsDifference"], 7200.0);
    EXPECT_DOUBLE_EQ(s["money"].get<double>(), money + 4 * 7200 * 0.19);
}

// A stream cut short, and records the list restore cannot place (say from an older version):
// an unknown kind, a tile off the map. None of their buildings is placed.
TEST_F(SavingSim, AnUnreadableRecordIsKeptAsideThePlayerToldAndSavingGoesOn) {
    const auto placing = [](persistence::BuildingSerializable building) {
        persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
        record.buildingsSerializable = {{kWindTurbine, 5, 1, 1}, building};
        return persistence::EncodeRecordText(record);
    };
    const std::string cases[] = {"AAEAAAD/////AQAAAAAAAAAMAgAAAB", placing({99, 5, 2, 2}), placing({-1, 5, 2, 2}),
                                 placing({kWindTurbine, 5, 60, 2})};
    for (const std::string& broken : cases) {
        SetUp();
        prefs().SetString("newData", broken);
        SeedReturningSave(0);
        Frames(3);
        EXPECT_EQ(prefs().GetString("newData_unreadable_1"), broken);
        EXPECT_EQ(State()["unreadableRecordKey"], "newData_unreadable_1");
        EXPECT_TRUE(State()["buildings"].empty());
        Advance(1.5);
        const Json message = Text("GUI.messageText");
        EXPECT_EQ(message["visible"], true);
        EXPECT_NE(message["text"].get<std::string>().find("KEPT ASIDE"), std::string::npos);
        Advance(6);
        EXPECT_EQ(State()["BUILDINGS_SYSTEM_LOADED"], true);
        const persistence::RecordResult saved = persistence::DecodeRecordText(prefs().GetString("newData"));
        ASSERT_TRUE(saved.ok());
        EXPECT_TRUE(saved.value().buildingsSerializable.empty());
        EXPECT_EQ(prefs().GetString("newData_unreadable_1"), broken);
    }
}

}  // namespace

namespace {

TEST_F(SavingSim, APrestigeStartKeepsObstaclesAndTheSpecialAreaAndItsFirstSaveAtOnceEndsTheReset) {
    persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
    record.buildingsSerializable = {{kWindTurbine, 3, 1, 1}};
    // Areas 0, 1, 2, 7 and 8 are open here. Only the last, the special area, may still be open
    // after the reset.
    record.unlockedAreas = {1, 1, 1, 0, 0, 0, 0, 1, 1};
    record.unlockedTechs.assign(42, 1);
    record.obstaclesPositions->Set(10, 20, 1);
    SeedRecord(record);
    SeedReturningSave(0);
    // This mark makes the start a reset, so it has to be in the store before the first frame.
    prefs().SetInt("prestidge_load", 1);
    Frames(3);
    Json s = State();
    EXPECT_TRUE(s["buildings"].empty());
    EXPECT_EQ(s["unlockedAreas"], Json::array({0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // The first save came as soon as the start had loaded: only technology 0 is researched.
    std::vector<int> researched(42, 0);
    researched[0] = 1;
    EXPECT_EQ(s["unlockedTechs"], Json(researched));
    EXPECT_EQ(prefs().GetInt("prestidge_load"), 0);
    // No count was stored, so it begins at 0. One reset raises it to 1, and the mark is cleared
    // with it so that a later start does not reset again.
    EXPECT_EQ(prefs().GetInt("prestidge"), 1);
    Advance(6);
    const persistence::RecordResult saved = persistence::DecodeRecordText(prefs().GetString("newData"));
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved.value().buildingsSerializable.empty());
    // Read from the newly saved record, which shows that the kept obstacle was written back and
    // did not merely survive in memory.
    EXPECT_EQ(saved.value().obstaclesPositions->At(10, 20), 1);
    EXPECT_EQ(saved.value().unlockedAreas.back(), 1);
}

}  // namespace

namespace {

TEST_F(SavingSim, WithOfficesTheMoneyGainWaitsForAMeasuredIncome) {
    constexpr int kOffice1 = 1;
    persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
    record.buildingsSerializable = {{kOffice1, 0, 1, 1}};
    SeedRecord(record);
    prefs().SetString("MoneyGain", "7");
    SeedReturningSave(0);
    Frames(3);
    // The rule only concerns a game with offices, so the office must have been loaded for the rest
    // to mean anything.
    ASSERT_EQ(State()["office1Amount"], 1);
    Advance(6);  // the first save has come: no income measured yet, so the old figure stays
    // Shows that a save has taken place. Without it, an unchanged MoneyGain would prove nothing.
    EXPECT_TRUE(prefs().HasKey("Money"));
    EXPECT_EQ(prefs().GetString("MoneyGain"), "7");
    // Gives the office power to turn into money, so that there is an income to measure before the
    // next save.
    Set("tempPower", 1000);
    Advance(3);
    // A positive figure rules out a zero written before any income was measured, and the next
    // check rules out the old 7.
    EXPECT_GT(persistence::ParseNumberText(prefs().GetString("MoneyGain")), 0);
    EXPECT_NE(prefs().GetString("MoneyGain"), "7");
}

}  // namespace
