// Achievements and the leaderboard, screenshot sharing and the rating prompt, played through the sim.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ui/IntegerSystem.h"
#include "platform/services/LocalGameServices.h"

namespace {

namespace fs = std::filesystem;
using simkit::Json;
using Ids = std::vector<std::string>;

// The tests compare ids as text and in order, so each of these must equal the id the game queues,
// character for character.
const char* const kFirst100 = "achievement_earn_your_first_100";
const char* const kFirst100k = "achievement_earn_your_first_100_000";
const char* const kUpgrade10 = "achievement_upgrade_building_to_10_lvl";

// Each helper sends one protocol command through Ok, so a refused command fails the test at once
// and names the command. State is fetched anew on every call: a kept Json is a snapshot and does
// not follow later commands.
class ServicesSim : public simkit::SimFixture {
protected:
    // The sign-in flag is static and outlives a session, so it is set both before and after a
    // test; otherwise a test run signed out could change the next one.
    void SetUp() override {
        ::services::LocalGameServices::acceptsSignIn = true;
        // This comes after the flag because the base SetUp already starts the session and runs
        // five frames.
        SimFixture::SetUp();
    }
    void TearDown() override { ::services::LocalGameServices::acceptsSignIn = true; }
    Json State() { return Ok({{"cmd", "state"}}); }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    void Press(const std::string& id) { Ok({{"cmd", "press"}, {"id", id}}); }
    void Set(const std::string& field, const Json& value) { Ok({{"cmd", "set"}, {"field", field}, {"value", value}}); }
    // The text command also answers for panels, buttons and icons, so this works for any control
    // with an id, not only for texts.
    bool Visible(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}})["visible"].get<bool>(); }
    Ids Queue() { return State()["achievementsToReport"].get<Ids>(); }
    Ids Reported() { return State()["reportedAchievements"].get<Ids>(); }
};

}  // namespace

TEST_F(ServicesSim, QueuedWhileSignedOutCollapsedThenDeliveredOnePerThreeSecondsAfterSignIn) {
    Ok({{"cmd", "services"}, {"signIn", false}});
    // 150,000 passes both money marks, 100 and 100,000, so one economy check queues two ids.
    Set("money", 150'000);
    Set("CoalBurner_ProductionLvl", 10);  // the upgrade-price update queues the level id at once
    Advance(16);
    EXPECT_FALSE(State()["UserAuthenticated"].get<bool>());
    // The order is the order of queueing: the level id came with the Set itself, the money ids
    // only with the economy check during the 16 seconds.
    EXPECT_EQ(Queue(), (Ids{kUpgrade10, kFirst100, kFirst100k}));
    Advance(45);  // three more economy checks and level updates: nothing grows
    // Level 11 still passes the mark of 10, so this update meets an id that is already waiting;
    // the queue must keep a single copy.
    Set("CoalBurner_ProductionLvl", 11);
    EXPECT_EQ(Queue(), (Ids{kUpgrade10, kFirst100, kFirst100k}));

    // Signed out, the screen button starts the sign-in and opens nothing.
    Ok({{"cmd", "services"}, {"signIn", true}});
    Press("GUI.MorePanel");
    // The achievements button is reached through the More panel, which gets a second to open
    // before the next press.
    Advance(1);
    Press("SocialPlatforms.ShowAchivementsUI");
    EXPECT_TRUE(State()["UserAuthenticated"].get<bool>());
    EXPECT_FALSE(Visible("SocialPlatforms.achievementsPanel"));

    std::vector<size_t> counts;
    // Three ids wait and four ticks run: the fourth shows that an emptied queue delivers nothing
    // and reports no id twice.
    for (int tick = 0; tick < 4; ++tick) {
        Advance(3);
        counts.push_back(Reported().size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 3})) << "one per 3-second tick";
    // Delivery is first in, first out: the same order as the queue had.
    EXPECT_EQ(Reported(), (Ids{kUpgrade10, kFirst100, kFirst100k}));

    Press("SocialPlatforms.ShowAchivementsUI");
    EXPECT_TRUE(Visible("SocialPlatforms.achievementsPanel"));
    const std::string shown = Ok({{"cmd", "text"}, {"id", "SocialPlatforms.achievementsText"}})["text"];
    EXPECT_NE(shown.find("EARN YOUR FIRST 100 000"), std::string::npos) << shown;
    EXPECT_NE(shown.find("UPGRADE A BUILDING TO LEVEL 10"), std::string::npos) << shown;
}

// The screen lists all nineteen, earned or not, seven to a page: the earned ones first with a
// tick, then the others; under each name the count so far against the mark. It follows the
// counts while it is open.
TEST_F(ServicesSim, TheAchievementsScreenListsEveryAchievementWithItsProgress) {
    // One level serves two entries: 11 completes the mark of 10 and counts as 11 towards the mark
    // of 50.
    Set("CoalBurner_ProductionLvl", 11);  // queues the level-10 achievement at once
    Set("achiv_windTurbineClicks", 7);
    Set("money", 42);
    Advance(7);  // signed in at 3 s, delivered at the next 3-second tick
    Press("GUI.MorePanel");
    Advance(1);
    Press("SocialPlatforms.ShowAchivementsUI");
    const auto text = [this](const char* id) { return Ok({{"cmd", "text"}, {"id", id}})["text"].get<std::string>(); };
    std::string all;
    // Nineteen entries at seven to a page make pages of 7, 7 and 5. The loop presses Next three
    // times, once more than there are pages to turn to, which sets up the check after it.
    for (const char* page : {"1 / 3", "2 / 3", "3 / 3"}) {
        EXPECT_EQ(text("SocialPlatforms.achievementsPageText"), page);
        all += text("SocialPlatforms.achievementsText") + "\n";
        Press("SocialPlatforms.NextAchievementsPage");
    }
    EXPECT_EQ(text("SocialPlatforms.achievementsPageText"), "3 / 3") << "the last page stays";
    // An entry is two lines, name and count. A page's text has no newline at its end, so the one
    // added in the loop closes its last entry: 14 + 14 + 10 = 38.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2 * 19) << all;
    // rfind from position 0 can match only at the very start, so this means "begins with". The
    // count shown stops at the mark: level 11 reads 10 / 10.
    EXPECT_EQ(all.rfind("\u2713 UPGRADE A BUILDING TO LEVEL 10\n   10 / 10\n", 0), 0u) << "earned first: " << all;
    // The newline in front pins the start of the name, so a ticked entry would not match, and the
    // one behind it keeps "FIRST 100" from matching "FIRST 100 000". Seven renewals appear against
    // both marks, 10 and 100.
    for (const char* entry : {"\nUPGRADE A BUILDING TO LEVEL 50\n   11 / 50\n", "\nRENEW WIND TURBINES 10 TIMES\n   7 / 10\n",
                              "\nRENEW WIND TURBINES 100 TIMES\n   7 / 100\n", "\nEARN YOUR FIRST 100\n   42 / 100\n",
                              "\nEARN YOUR FIRST 100 000\n   42 / 100k\n", "\nPRESTIGE 5 TIMES\n   0 / 5\n",
                              "\nRESEARCH EVERY TECHNOLOGY\n   0 / 41\n"}) {
        EXPECT_NE(all.find(entry), std::string::npos) << entry << " in\n" << all;
    }
    Press("SocialPlatforms.PreviousAchievementsPage");  // back to the renewals' page
    // The panel stays open and the page is not turned again, so the new count can only appear if
    // the open screen refreshes itself within the three seconds.
    Set("achiv_windTurbineClicks", 8);
    Advance(3);
    EXPECT_NE(text("SocialPlatforms.achievementsText").find("RENEW WIND TURBINES 10 TIMES\n   8 / 10"), std::string::npos)
        << text("SocialPlatforms.achievementsText");
}

TEST_F(ServicesSim, TheMoneyScoreIsSubmittedEveryTenSecondsAndShown) {
    // 1e30 is far above the largest int64_t, about 9.2e18. The score has to be clamped before the
    // conversion, as converting such a double directly is undefined in C++.
    Set("money", 1e30);
    Advance(14);  // signed in at 3 s, the first submission 10 s later
    EXPECT_EQ(State()["leaderboardScore"].get<int64_t>(), INT64_MAX);
    // The fraction is dropped, not rounded: 1234.9 is submitted as 1234, not 1235.
    Set("money", 1234.9);
    // The submissions fall at about 13 s and 23 s; this moves the time from 14 s to 24 s, past the
    // second one.
    Advance(10);
    EXPECT_EQ(State()["leaderboardScore"].get<int64_t>(), 1234);
    Press("GUI.MorePanel");
    Advance(1);
    Press("SocialPlatforms.ShowLeaderBoardUI");
    EXPECT_TRUE(Visible("SocialPlatforms.leaderboardPanel"));
    const std::string shown = Ok({{"cmd", "text"}, {"id", "SocialPlatforms.leaderboardText"}})["text"];
    // The expected number is built with the game's own formatter, so the test holds whatever way
    // that writes 1234.
    EXPECT_NE(shown.find("LAST REPORTED " + game::IntegerSystem(1234, false)), std::string::npos) << shown;
    Press("SocialPlatforms.leaderboardPanel.Close");
    EXPECT_FALSE(Visible("SocialPlatforms.leaderboardPanel"));
}

TEST_F(ServicesSim, APrestigeCountOfFiveQueuesTheFirstAndFiveTimesAchievements) {
    // The count is written straight into the preferences under the key exactly as spelled here,
    // and the next economy check picks it up.
    session->host().prefs().SetInt("prestidge", 5);
    // Signed out, the ids stay in the queue where the test can read them; signed in, they would be
    // leaving it one by one.
    Ok({{"cmd", "services"}, {"signIn", false}});
    Advance(16);
    // A count that jumps to 5 must not skip the lower mark: both ids are queued by the same check,
    // the lower one first.
    EXPECT_EQ(Queue(), (Ids{"achievement_prestige_first_time", "achievement_prestige_5_times"}));
}

// In memory the game has no data folder: the picture cannot be written, and the player is told.
TEST_F(ServicesSim, AFailedShareRestoresEveryElementAndSaysSo) {
    Advance(1);
    Press("SaveScreenshot.ButtonShare");
    // The capture lasts until its frame ends, so two frames are enough for it to finish and for
    // the controls to return.
    Ok({{"cmd", "frames"}, {"n", 2}});
    const Json state = State();
    // The failed attempt must also end the capture state and leave no picture name behind.
    EXPECT_FALSE(state["androidCapture"].get<bool>());
    EXPECT_EQ(state["capturedScreens"].size(), 0u);
    EXPECT_EQ(state["message"]["text"], "SHARING FAILED");
    EXPECT_TRUE(state["message"]["visible"].get<bool>());
    for (const char* id : {"SaveScreenshot.ButtonShare", "GUI.MorePanel", "GUI.HelpPanel", "GUI.MuteSound",
                           "GUI.hudCanvas", "CameraMovement.ZoomInCamera"}) {
        EXPECT_TRUE(Visible(id)) << id;
    }
    EXPECT_FALSE(Visible("SaveScreenshot.logo"));
    // The press goes through Ok, so a button left disabled by the failure would fail the test
    // here.
    Press("SaveScreenshot.ButtonShare");  // interactable again
}

// Runs the same game on a real folder, so that pictures and their texts can be written. Its SetUp
// replaces the one of ServicesSim, since the session has to start with other options, and
// therefore runs the five opening frames itself.
class ShareToFolder : public ServicesSim {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("voltmere-share-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
        app::GameOptions options;
        options.persistent = true;
        options.dataFolder = dir;
        StartSession(options);
        Send(R"({"cmd":"frames","n":5})");
    }
    void TearDown() override {
        // The session goes first, so that the game no longer uses the folder when it is deleted.
        session.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(ShareToFolder, TheControlsLeaveThePictureAndComeBackAndBothFilesAreWritten) {
    Advance(1);
    Press("SaveScreenshot.ButtonShare");
    // The capture ends with its frame, so no press can land during it; and the button is out of a
    // finger's reach until then: hidden with the controls, and not interactable.
    EXPECT_FALSE(Visible("SaveScreenshot.ButtonShare"));
    const engine::GameObject* share = engine().services().ui->ids().Find("SaveScreenshot.ButtonShare");
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(share, nullptr);
    EXPECT_FALSE(share->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(State()["androidCapture"].get<bool>());
    for (const char* id : {"GUI.MorePanel", "GUI.hudCanvas", "CameraMovement.ZoomOutCamera"}) {
        EXPECT_FALSE(Visible(id)) << id << " would be in the picture";
    }
    // The logo is the reverse of the controls: visible during the capture and hidden again after
    // it.
    EXPECT_TRUE(Visible("SaveScreenshot.logo"));
    Ok({{"cmd", "frames"}, {"n", 2}});

    const Json state = State();
    ASSERT_EQ(state["capturedScreens"].size(), 1u);
    const std::string name = state["capturedScreens"][0];
    // The name begins with the device's date, hour and minute. Little more than a second has
    // passed, so the clock is still within 12:00; the rest of the name is left open.
    EXPECT_EQ(name.rfind("2026-01-01-1200", 0), 0u) << name;
    EXPECT_EQ(name.find_first_of(" :_/"), std::string::npos) << name;
    EXPECT_EQ(state["sharedPictures"], Json::array({name}));
    EXPECT_TRUE(fs::exists(dir / name));
    // The text file's name is the whole picture name with .txt added behind it, not put in place
    // of an extension.
    std::ifstream text(dir / (name + ".txt"));
    // The comparison is exact, down to the two spaces at the end.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "I'm playing Voltmere game now, 10/10 best game ever  ");
    for (const char* id : {"SaveScreenshot.ButtonShare", "GUI.MorePanel", "GUI.hudCanvas", "CameraMovement.ZoomOutCamera"}) {
        EXPECT_TRUE(Visible(id)) << id;
    }
    EXPECT_FALSE(Visible("SaveScreenshot.logo"));
    EXPECT_FALSE(state["message"]["visible"].get<bool>());
}

TEST_F(ServicesSim, TheRatingPromptWaitsTenMinutesOnAFirstGameAndForAQuietMoment) {
    Advance(590);
    Press("GUI.StatsPanel");
    // 590 + 12 = 602 seconds, just past the ten minutes, so only the open panel can still be
    // holding the prompt back.
    Advance(12);
    EXPECT_FALSE(State()["rateNotificationShown"].get<bool>()) << "a panel is open";
    Press("GUI.statsPanel.Close");
    // The prompt is not lost by having been due at a bad moment: it comes within 5.5 seconds of
    // the panel closing.
    Advance(5.5);
    // The prompt raises its icon; the panel waits for the player's tap.
    Json state = State();
    EXPECT_TRUE(state["rateNotificationShown"].get<bool>());
    EXPECT_FALSE(state["ratePanelOpen"].get<bool>());
    int rateIcons = 0;
    // Each comparison adds 0 or 1, so this counts the icons of this type and would notice a second
    // one.
    for (const Json& icon : state["notifications"]) rateIcons += icon["notifyType"] == "Rate";
    EXPECT_EQ(rateIcons, 1);
    Advance(60);
    EXPECT_FALSE(State()["ratePanelOpen"].get<bool>());
    Press("NotifyIcon.NotifyButtonClick.Rate");
    EXPECT_TRUE(State()["ratePanelOpen"].get<bool>());
    Advance(1);  // the panel pops up

    Press("RateUsPanel.Rate");
    state = State();
    EXPECT_FALSE(state["ratePanelOpen"].get<bool>());
    EXPECT_TRUE(state["thankYouRunning"].get<bool>());
    ASSERT_EQ(state["openedAddresses"].size(), 1u);
    EXPECT_EQ(state["openedAddresses"][0].get<std::string>().rfind("https://store.", 0), 0u);
    // The answer is kept in the preferences, which is what lets it hold after the restart below.
    EXPECT_EQ(session->host().prefs().GetInt("rated", 0), 1);
    // The octopus eats: the biscuits come one by one (0.4 s apart, from 2.9 s on), then the dots.
    struct Moment {
        // Seconds since the Rate press, not since the previous moment; the loop advances by the
        // difference, here 3.1, 1.0 and 2.0.
        double at;
        size_t biscuits;
        const char* text;
    };
    double now = 0;
    // Biscuits appear at 2.9, 3.3 and 3.7 seconds: at 3.1 one is out, at 4.1 all three are.
    for (const Moment m : {Moment{3.1, 1, ""}, Moment{4.1, 3, ""}, Moment{6.1, 3, "..."}}) {
        Advance(m.at - now);
        now = m.at;
        EXPECT_TRUE(Visible("RateUsPanel.octopusNomNomQuote")) << m.at;
        for (size_t i = 0; i < 3; ++i) {
            // Biscuits fill from index 0, so with one out only number 0 is visible.
            EXPECT_EQ(Visible("RateUsPanel.biscuits." + std::to_string(i)), i < m.biscuits) << m.at << " " << i;
        }
        EXPECT_EQ(Ok({{"cmd", "text"}, {"id", "RateUsPanel.nomNomText"}})["text"], m.text) << m.at;
    }
    Advance(16 - now);
    EXPECT_FALSE(State()["thankYouRunning"].get<bool>());
    EXPECT_FALSE(Visible("RateUsPanel.octopusNomNomQuote"));

    Ok({{"cmd", "restart"}});
    Ok({{"cmd", "frames"}, {"n", 5}});
    // An open panel can hold the prompt back, and the check below would then pass for the wrong
    // reason, so the panel is closed first.
    if (State()["chronoPanelOpen"].get<bool>()) Press("StatsManager.AddChronoData");
    // 700 seconds exceeds both waits, ten minutes for a first game and 150 seconds after a save.
    Advance(700);
    EXPECT_FALSE(State()["rateNotificationShown"].get<bool>()) << "never again after an answer";
}

TEST_F(ServicesSim, AfterASaveThePromptComesWithinNinetyToOneHundredFiftySeconds) {
    Advance(10);  // saved five seconds after loading
    Ok({{"cmd", "restart"}});
    Ok({{"cmd", "frames"}, {"n", 5}});
    if (State()["chronoPanelOpen"].get<bool>()) Press("StatsManager.AddChronoData");
    // One second short of the earliest moment, and the few frames run after the restart do not
    // make up the difference.
    Advance(89);
    EXPECT_FALSE(State()["rateNotificationShown"].get<bool>());
    // 89 + 62 = 151 seconds, past the latest moment, so the prompt must be up wherever in the
    // range it fell.
    Advance(62);
    EXPECT_TRUE(State()["rateNotificationShown"].get<bool>());
}
