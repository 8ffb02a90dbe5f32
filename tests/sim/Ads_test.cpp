// Rewarded advertisements through the sim as a player meets them, with the networks' fill,
// latency and viewer scripted: which network shows, when the reward comes, the retries, the
// analytics log, and rewards that arrive late.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EventsFixture.h"

namespace {

using simkit::Json;

class AdsSim : public simkit::EventsFixture {};

TEST_F(AdsSim, NothingFillsSoNothingCanBeShownAndTheOfferStaysShut) {
    OpenOctopus();
    Frames(5);
    const Json ads = State()["ads"];
    EXPECT_EQ(ads["CanShowRewarded"], false);
    EXPECT_EQ(ads["mediation"]["ready"], false);
    EXPECT_EQ(ads["fallback"]["ready"], false);
    EXPECT_FALSE(Pressed("Octopus.AdButton"));  // not interactable without an advertisement
    EXPECT_EQ(State()["ads"]["mediation"]["showings"], 0);
}

TEST_F(AdsSim, TheFirstReadyNetworkInOrderShowsAndTheRewardComesOnceOnTheFrameAfterIt) {
    Ads({{"fill", true}});
    OpenOctopus();
    Advance(1);
    Json ads = State()["ads"];
    ASSERT_EQ(ads["mediation"]["ready"], true);
    ASSERT_EQ(ads["fallback"]["ready"], true);
    Press("Octopus.AdButton");
    ads = State()["ads"];
    EXPECT_EQ(ads["mediation"]["showings"], 1);
    EXPECT_EQ(ads["fallback"]["showings"], 0);
    Frames(1);  // the network reports the reward in this frame
    EXPECT_EQ(State()["octopusLvl"], 0);
    Frames(1);  // and the adapter hands it over in the next
    EXPECT_EQ(State()["octopusLvl"], 1);
    Frames(60);
    EXPECT_EQ(State()["octopusLvl"], 1);
    EXPECT_EQ(State()["money"], 2.0);  // taken for the advertisement, not paid for
}

TEST_F(AdsSim, WhenTheMediationNetworkCannotFillTheFallbackNetworkShows) {
    Ads({{"fill", true}, {"network", "fallback"}});
    OpenOctopus();
    Advance(1);
    EXPECT_EQ(State()["ads"]["CanShowRewarded"], true);
    Press("Octopus.AdButton");
    Frames(2);
    const Json s = State();
    EXPECT_EQ(s["ads"]["fallback"]["showings"], 1);
    EXPECT_EQ(s["ads"]["mediation"]["showings"], 0);
    EXPECT_EQ(s["octopusLvl"], 1);
}

TEST_F(AdsSim, ASkippedOrFailedShowingPaysNothing) {
    struct Case {
        const char* network;
        const char* viewer;
        bool message;  // the mediation network reports nothing for a showing without reward
    };
    for (const Case c : {Case{"fallback", "skip", true}, Case{"fallback", "fail", true},
                         Case{"mediation", "skip", false}, Case{"mediation", "fail", false}}) {
        SetUp();
        Ads({{"fill", true}, {"network", c.network}, {"viewer", c.viewer}});
        OpenOctopus();
        Advance(1);
        Press("Octopus.AdButton");
        Frames(3);
        const Json s = State();
        EXPECT_EQ(s["octopusLvl"], 0) << c.network << " " << c.viewer;
        EXPECT_EQ(s["message"]["visible"], c.message) << c.network << " " << c.viewer;
        if (c.message) {
            EXPECT_EQ(s["message"]["text"], "ERROR, I CAN'T GIVE YOU A REWARD");
        }
    }
}

TEST_F(AdsSim, FailedMediationLoadsAreRetriedWithADoublingPauseUpToAMinuteAndASuccessResetsIt) {
    Ads({{"network", "fallback"}, {"fill", true}});  // only the mediation network fails
    // The first load is at t = 0 and fails at once; each failure waits 2^min(6, n) seconds. The
    // failures of the retries are reported in the frame after the load.
    constexpr double kFrame = 1.0 / 60;
    double t = 0;
    int loads = 1;
    for (const double pause : {2, 4, 8, 16, 32, 64, 64}) {
        t += pause + (loads > 1 ? kFrame : 0);
        AdvanceTo(t - 0.05);
        EXPECT_EQ(State()["ads"]["mediation"]["loads"], loads) << "before the retry at " << t;
        AdvanceTo(t + 0.05);
        EXPECT_EQ(State()["ads"]["mediation"]["loads"], ++loads) << "after the retry at " << t;
    }
    EXPECT_EQ(State()["ads"]["mediation"]["rewardedRetryAttempt"], 8);
    Ads({{"network", "mediation"}, {"fill", true}});
    AdvanceTo(t + kFrame + 64.05);
    Json mediation = State()["ads"]["mediation"];
    EXPECT_EQ(mediation["ready"], true);
    EXPECT_EQ(mediation["rewardedRetryAttempt"], 0);
    // After a showing the next load fails again and starts over at 2 seconds.
    Ads({{"network", "mediation"}, {"fill", false}});
    ResearchOctopus();
    Advance(1.1);
    Press("Octopus.ShowOffer");
    Press("Octopus.AdButton");
    Frames(2);
    const double hidden = State()["time"].get<double>();
    mediation = State()["ads"]["mediation"];
    EXPECT_EQ(mediation["rewardedRetryAttempt"], 1);
    const int before = mediation["loads"].get<int>();
    AdvanceTo(hidden + kFrame + 2.05);
    EXPECT_EQ(State()["ads"]["mediation"]["loads"], before + 1);
}

TEST_F(AdsSim, LoadsAnswerAfterTheLatency) {
    Ads({{"fill", true}, {"latency", 3}});
    Ok({{"cmd", "restart"}});  // a new start with a slow network
    AdvanceTo(5.5);
    EXPECT_EQ(State()["ads"]["CanShowRewarded"], false);  // initialisation 3 s, then the load 3 s
    AdvanceTo(6.1);
    EXPECT_EQ(State()["ads"]["CanShowRewarded"], true);
}

TEST_F(AdsSim, TheFallbackNetworkIgnoresAnswersForAnotherPlacement) {
    Ads({{"network", "fallback"}, {"stray", "some_other_placement"}});
    Frames(3);
    const Json s = State();
    EXPECT_EQ(s["ads"]["fallback"]["ready"], false);
    EXPECT_EQ(s["ads"]["fallback"]["rewardedStatus"], 0);
    EXPECT_EQ(s["message"]["visible"], false);
    EXPECT_EQ(s["octopusLvl"], 0);
}

TEST_F(AdsSim, ARewardForAClosedPanelPaysOnceAndOneForAGameThatEndedPaysNothing) {
    Ads({{"fill", true}});
    OpenOctopus();
    Advance(1);
    Press("Octopus.AdButton");
    Press("Octopus.NoButton");  // the panel closes before the reward arrives
    Frames(5);
    EXPECT_EQ(State()["octopusLvl"], 1);

    // The Tesla offer, declined before the reward arrives, or accepted twice (both networks
    // show, a frame apart): the bonus is paid once either way.
    for (const char* second : {"RewardedAdsController.TeslaPanelNo", "RewardedAdsController.TeslaPanelYes"}) {
        SCOPED_TRACE(second);
        SetUp();
        Ads({{"fill", true}});
        ResearchOctopus();
        Advance(92);
        ASSERT_EQ(State()["tesla"]["offerRaised"], true);
        Press("NotifyIcon.NotifyButtonClick.RewardedAd");
        Frames(30);
        const double before = State()["money"].get<double>();
        Press("RewardedAdsController.TeslaPanelYes");
        Press(second);
        Frames(5);
        Json s = State();
        const bool twice = std::string(second).ends_with("Yes");
        EXPECT_EQ(s["ads"]["mediation"]["showings"].get<int>() + s["ads"]["fallback"]["showings"].get<int>(),
                  twice ? 2 : 1);
        EXPECT_EQ(s["money"].get<double>() - before, 500.0);
        EXPECT_EQ(s["message"]["text"], "+ 500.00");
        EXPECT_EQ(s["teslaPanelOpen"], false);
        Frames(60);
        EXPECT_EQ(State()["money"].get<double>() - before, 500.0);
    }

    // The game ends between the showing and its reward: nothing is left to pay into.
    SetUp();
    Ads({{"fill", true}});
    OpenOctopus();
    Advance(1);
    Press("Octopus.AdButton");
    Ok({{"cmd", "restart"}});
    Frames(10);
    EXPECT_EQ(State()["octopusLvl"], 0);
}

TEST(AdsAnalytics, EveryShowingIsLoggedInTheDataFolder) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "voltmere_ads_analytics";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    app::GameOptions options;
    options.persistent = true;
    options.dataFolder = dir;
    app::SimSession session(options);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    int line = 0;
    for (const char* command :
         {R"({"cmd":"ads","fill":true})", R"({"cmd":"frames","n":5})",
          R"({"cmd":"set","field":"researchPoints","value":500})", R"({"cmd":"press","id":"GUI.ResearchPanel"})",
          R"({"cmd":"press","id":"ResearchGUI.UnlockTech.2"})", R"({"cmd":"press","id":"GUI.researchPanel.Close"})",
          R"({"cmd":"advance","seconds":2})", R"({"cmd":"press","id":"Octopus.ShowOffer"})",
          R"({"cmd":"frames","n":30})", R"({"cmd":"press","id":"Octopus.AdButton"})", R"({"cmd":"frames","n":3})"}) {
        ASSERT_TRUE(Json::parse(session.HandleLine(command, ++line))["ok"].get<bool>()) << command;
    }
    const Json state = Json::parse(session.HandleLine(R"({"cmd":"state"})", ++line));
    EXPECT_EQ(state["analyticsEvents"], Json::array({"ad_rewarded_watch"}));
    std::ifstream log(dir / "analytics.log");
    std::string first;
    ASSERT_TRUE(std::getline(log, first)) << "no analytics.log in the data folder";
    EXPECT_EQ(first, "ad_rewarded_watch");
    std::filesystem::remove_all(dir);
}

}  // namespace
