// The octopus, the notification icons, the gifts and the Tesla offer through the sim as a
// player meets them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "EventsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/persistence/DateText.h"
#include "DocumentedIds.h"

namespace {

using simkit::Json;

// Plays the timed events of a new game by commands and checks money, timers, icons and panels in
// the replies. The fixture starts a session without running a frame, so a test can still write
// stored values or advertising settings before the game reads them. After that a test runs frames
// into the game scene, advances time until an event is due, opens it by its icon or button and
// compares the state before and after. Tests that loop over cases call SetUp() again to give each
// case a fresh session. The constant turns the clock's nanoseconds into whole seconds.
constexpr int64_t kNanos = 1'000'000'000;

class EventsSim : public simkit::EventsFixture {
protected:
    // The icons as stacked: kind and place, top first.
    std::vector<std::pair<std::string, double>> Icons() {
        std::vector<std::pair<std::string, double>> icons;
        // Kept in a local on purpose: looping straight over State()["notifications"] would leave a
        // reference into a temporary that is gone before the loop body runs.
        const Json state = State();
        for (const Json& i : state["notifications"]) icons.emplace_back(i["notifyType"], i["y"].get<double>());
        return icons;
    }
    double Money() { return State()["money"].get<double>(); }
};

TEST_F(EventsSim, ANewGamesOctopusIsReadyAfterASecondAndItsFirstLevelCostsAThousand) {
    OpenOctopus();
    Json s = State();
    EXPECT_EQ(s["octopus"]["haveNewOffer"], true);
    EXPECT_EQ(s["octopus"]["upgradePrice"], 1000.0);
    EXPECT_EQ(Text("Octopus.upgradePriceTxt"), "1.00k$");
    EXPECT_EQ(Text("Octopus.currentLVL"), "CURRENT LEVEL: 0");

    EXPECT_FALSE(Pressed("Octopus.YesButton"));  // 2 money: not enough, and no message
    s = State();
    EXPECT_EQ(s["octopusLvl"], 0);
    EXPECT_EQ(s["message"]["visible"], false);

    Set("money", 5000);
    Press("Octopus.YesButton");
    s = State();
    // 5000 less the price of 1000. The next level is then priced at 4000.
    EXPECT_EQ(s["money"], 4000.0);
    EXPECT_EQ(s["octopusLvl"], 1);
    EXPECT_EQ(s["octopusOfficeBonus"], 5.0);
    EXPECT_EQ(Text("Octopus.upgradePriceTxt"), "4.00k$");
    EXPECT_EQ(Text("Octopus.currentBonus"), "OFFICE BONUS: +5%");
    EXPECT_FALSE(Pressed("Octopus.YesButton"));  // resting
    Advance(1);
    // The rest lasts 900 seconds, so one second later 899 remain, shown as 14:59.
    EXPECT_EQ(Text("Octopus.timerTxt"), "14:59");
    // The level and the rest were saved at once.
    const Json keys = Ok({{"cmd", "prefs"}})["keys"];
    std::map<std::string, Json> stored;
    for (const Json& k : keys) stored[k["key"]] = k["value"];
    EXPECT_EQ(stored["OctopusLVL"], 1);
    // Still the full 900 although a second has passed: the stored value dates from the purchase,
    // not from the countdown.
    EXPECT_EQ(stored["OctopusSeconds"], 900.0);
}

TEST_F(EventsSim, BackClosesTheOctopusOfferAsItsNoButtonDoes) {
    OpenOctopus();
    ASSERT_TRUE(Visible("Octopus.actualOfferPanel"));
    // The key is used up by the open offer, so it must not ask the game to quit.
    EXPECT_EQ(Ok({{"cmd", "key"}, {"key", "back"}})["quit"], false);
    Frames(30);
    EXPECT_FALSE(Visible("Octopus.actualOfferPanel"));
}

TEST_F(EventsSim, TheOctopusRestsAwayAndItsLevelComesBackWhileTheRestRuns) {
    struct Case {
        double away;
        double rest;
        bool ready;
    };
    // Both cases start from 500 seconds of rest. Away for 300, 200 remain and there is no offer
    // yet; away for 600, the rest is over, and it stops at 0 instead of going negative.
    for (const Case c : {Case{300, 200, false}, Case{600, 0, true}}) {
        SetUp();
        engine::PreferenceStore& prefs = session->host().prefs();
        os::ManualClock& clock = session->clock();
        // Both time stamps are taken before the clock moves, so the game finds exactly c.away
        // seconds between the save and its start. All of this has to come before the first frame,
        // which is why SetUp() runs none.
        prefs.SetString("LastSavedUptime", std::to_string(clock.UptimeNanos() / kNanos));
        prefs.SetString("DateString", persistence::FormatDateText(clock.LocalNow(), clock));
        prefs.SetFloat("OctopusSeconds", 500);
        prefs.SetInt("OctopusLVL", 2);
        clock.Advance(c.away);
        Frames(4);
        const Json s = State();
        EXPECT_EQ(s["octopusLvl"], 2) << c.away;
        // Level 2 gives 10, at the same 5 per level that the first purchase gives. The bonus is
        // not among the values stored above, so it has to follow from the level.
        EXPECT_EQ(s["octopusOfficeBonus"], 10.0) << c.away;
        EXPECT_EQ(s["octTimer"], c.rest) << c.away;
        EXPECT_EQ(s["octopus"]["haveNewOffer"], c.ready) << c.away;
    }
}

TEST_F(EventsSim, IconsStackFromTheTopInTheOrderRaisedAndCloseUpWhenOneIsTapped) {
    Frames(5);
    for (const char* kind : {"Gift", "Rate", "RewardedAd", "Gift"}) Ok({{"cmd", "notify"}, {"kind", kind}});
    // Half a second lets the icons reach their places before these are compared.
    Advance(0.5);
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 3u);  // the second gift is the first one
    EXPECT_EQ(icons[0].first, "Gift");
    EXPECT_EQ(icons[1].first, "Rate");
    EXPECT_EQ(icons[2].first, "RewardedAd");
    // A larger y is higher on the screen, and the list starts at the top.
    EXPECT_GT(icons[0].second, icons[1].second);
    EXPECT_DOUBLE_EQ(icons[0].second - icons[1].second, icons[1].second - icons[2].second);
    // Remembered so that the icon below can be shown to move up into exactly this place once Rate
    // is gone.
    const double second = icons[1].second;

    Press("NotifyIcon.NotifyButtonClick.Rate");
    EXPECT_EQ(State()["ratePanelOpen"], true);
    Advance(0.5);
    icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[1].first, "RewardedAd");
    EXPECT_DOUBLE_EQ(icons[1].second, second);
    Press("GUI.rateUsPanel.Close");

    // With the upgrade panel open a tap on an icon does nothing.
    Press("GUI.UpgradePanel");
    Frames(30);
    // The result is dropped because either answer is acceptable. What counts is checked below:
    // both icons remain and the gift panel stays shut.
    Pressed("NotifyIcon.NotifyButtonClick.Gift");  // covered by the panel, or pressed in vain
    Frames(30);
    EXPECT_EQ(Icons().size(), 2u);
    EXPECT_FALSE(Visible("GiftSystem.giftPanel"));
}

TEST_F(EventsSim, AGiftPaysOnceBySizeOfTheBestIncomeAndIsLostWhenThePanelClosesUntapped) {
    struct Case {
        double maxGain;
        double low, high;
        const char* prefix;
    };
    // A best income of 0 or 20 pays a flat 150 to 299. At 1000 the prize is 20 to 99 times that
    // income, hence 20000 to 99000.
    for (const Case c : {Case{0, 150, 299, "+"}, Case{20, 150, 299, "+"}, Case{1000, 20000, 99000, "+ "}}) {
        SetUp();
        Frames(5);
        // The wait is drawn at random, so the test reads it and advances just past it rather than
        // assuming a length.
        const double wait = State()["gift"]["timer"].get<double>();
        EXPECT_GE(wait, 90.0);
        EXPECT_LE(wait, 120.0);
        Set("maxGain", c.maxGain);
        Advance(wait + 1);
        ASSERT_EQ(State()["gift"]["giftAvailable"], true);
        ASSERT_EQ(Icons().size(), 1u);
        Press("NotifyIcon.NotifyButtonClick.Gift");
        Frames(30);
        const double before = Money();
        Press("GiftSystem.TapOnGift");
        const double prize = Money() - before;
        EXPECT_GE(prize, c.low) << c.maxGain;
        EXPECT_LE(prize, c.high) << c.maxGain;
        // The prize must be a whole multiple: of 1000 in the last case, where 20500 would fail,
        // and of 1 in the others, which just asks for a whole number.
        EXPECT_EQ(std::fmod(prize, c.maxGain > 20 ? c.maxGain : 1), 0.0);
        Frames(40);
        // rfind from position 0 tests for a prefix. The wait before it gives the panel time to
        // write the prize.
        EXPECT_EQ(Text("GiftSystem.prizeTxt").rfind(c.prefix, 0), 0u) << Text("GiftSystem.prizeTxt");
        EXPECT_FALSE(Pressed("GiftSystem.TapOnGift"));  // a second tap before the panel closes pays nothing
        EXPECT_EQ(Money() - before, prize);
        Press("GiftSystem.ClosePanel");
    }
    // The next gift, left untapped: nothing paid, and a new wait of 100 to 139 seconds.
    Advance(140);
    ASSERT_EQ(State()["gift"]["giftAvailable"], true);
    Press("NotifyIcon.NotifyButtonClick.Gift");
    Frames(30);
    const double before = Money();
    Press("GiftSystem.ClosePanel");
    const Json gift = State()["gift"];
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(gift["giftAvailable"], false);
    EXPECT_GE(gift["timer"].get<double>(), 100.0);
    EXPECT_LE(gift["timer"].get<double>(), 139.0);
    // Leaves 89.5 seconds on the timer. The counter reads 01:30 and not 01:29, so a part of a
    // second is not simply cut off. With a timer of 120, for instance, this advances 30.5.
    Advance(gift["timer"].get<double>() - 90 + 0.5);
    EXPECT_EQ(Text("GiftSystem.counter1Txt"), "01:30");
}

TEST_F(EventsSim, WithoutTheOctopusTechnologyNoTeslaOfferIsEverRaised) {
    // Advertisements are made available so that the missing technology is the one reason for no
    // offer. 400 seconds is well past the 90.5 by which the next test expects one.
    Ads({{"fill", true}});
    Advance(400);
    EXPECT_EQ(State()["tesla"]["offerRaised"], false);
    for (const auto& icon : Icons()) EXPECT_NE(icon.first, "RewardedAd");
}

TEST_F(EventsSim, TheTeslaOfferComesAMinuteOrSoAfterTheStartPaysOnceAndDecliningWaitsLonger) {
    Ads({{"fill", true}});
    ResearchOctopus();
    // AdvanceTo() counts from the start of the game, so the frames spent on the research do not
    // shift the limits. No offer at 59.5 and one at 90.5 puts its arrival between the two.
    AdvanceTo(59.5);
    EXPECT_EQ(State()["tesla"]["offerRaised"], false);
    AdvanceTo(90.5);
    Json s = State();
    ASSERT_EQ(s["tesla"]["offerRaised"], true);
    EXPECT_EQ(s["tesla"]["teslaReward"], 500.0);
    ASSERT_EQ(Icons().size(), 1u);
    Press("NotifyIcon.NotifyButtonClick.RewardedAd");
    Frames(30);
    EXPECT_EQ(State()["teslaPanelOpen"], true);
    EXPECT_NE(Text("RewardedAdsController.teslaPanelText").find("500"), std::string::npos);
    const double timer = State()["teslaTimer"].get<double>();
    // The lower limit is 149 because the countdown has already run for the frames since the
    // opening.
    EXPECT_GE(timer, 149.0);  // the next offer counts from the opening
    EXPECT_LE(timer, 170.0);
    const double before = Money();
    Press("RewardedAdsController.TeslaPanelYes");
    Frames(3);
    s = State();
    EXPECT_EQ(s["money"].get<double>() - before, 500.0);
    EXPECT_EQ(s["teslaPanelOpen"], false);
    EXPECT_EQ(s["message"]["text"], "+ 500.00");
    // More frames after the payment would reveal a reward paid a second time.
    Frames(60);
    EXPECT_EQ(Money() - before, 500.0);

    // The next offer, declined.
    Advance(timer + 1);
    ASSERT_EQ(State()["tesla"]["offerRaised"], true);
    Press("NotifyIcon.NotifyButtonClick.RewardedAd");
    Frames(30);
    Press("RewardedAdsController.TeslaPanelNo");
    s = State();
    EXPECT_EQ(s["teslaPanelOpen"], false);
    // At least 190 after declining, against at most 170 when the offer was merely opened.
    EXPECT_GE(s["teslaTimer"].get<double>(), 190.0);
    EXPECT_LE(s["teslaTimer"].get<double>(), 210.0);
}

TEST_F(EventsSim, EveryRewardedOfferPaysOnceWhenWatchedNeverWhenSkippedOrUnavailable) {
    struct Case {
        const char* viewer;
        bool fill;
        int paid;
    };
    // paid serves both halves of the loop: it multiplies the 500 of the Tesla offer and is also
    // the octopus level expected at the end.
    for (const Case c : {Case{"watch", true, 1}, Case{"skip", true, 0}, Case{"watch", false, 0}}) {
        SetUp();
        // The fallback network reports skips; with fill off nothing is ever ready.
        Ads({{"network", "fallback"}, {"fill", c.fill}, {"viewer", c.viewer}});
        ResearchOctopus();
        // Comes on top of the time the research took, so the latest moment for the offer, about 90
        // seconds, has passed.
        Advance(92);
        if (c.fill) {
            ASSERT_EQ(State()["tesla"]["offerRaised"], true);
            Press("NotifyIcon.NotifyButtonClick.RewardedAd");
            Frames(30);
            const double before = Money();
            Press("RewardedAdsController.TeslaPanelYes");
            Frames(5);
            EXPECT_EQ(Money() - before, 500.0 * c.paid) << c.viewer;
            // After a skip the panel is still open and has to be closed before the octopus can be
            // pressed.
            if (!c.paid) Press("RewardedAdsController.TeslaPanelNo");  // still offered after a skip
        }
        Press("Octopus.ShowOffer");
        Frames(30);
        // The result is ignored, as the button may refuse. The level below tells whether a reward
        // was given.
        Pressed("Octopus.AdButton");  // refused while nothing can be shown
        Frames(5);
        EXPECT_EQ(State()["octopusLvl"], c.paid) << c.viewer << " " << c.fill;
    }
}

TEST_F(EventsSim, EveryEventIdIsDocumentedAndRegistered) {
    Frames(5);
    // An icon's id exists while the icon does, so one is raised before the ids are collected.
    Ok({{"cmd", "notify"}, {"kind", "Gift"}});
    const auto ours = [](const std::string& id) {
        for (const char* prefix : {"Octopus.", "GiftSystem.", "RewardedAdsController.", "NotifyIcon."}) {
            if (id.rfind(prefix, 0) == 0) return true;
        }
        return false;
    };
    const std::set<std::string> listed = DocumentedIds(ours);
    // Without this, an unreadable document would show up below as a confusing difference between
    // two sets.
    ASSERT_FALSE(listed.empty()) << "docs/ui-ids.md cannot be read";
    std::set<std::string> registered;
    session->host().engine().services().ui->ids().ForEach([&](const std::string& id, engine::GameObject&) {
        // The id ends in the kind of the icon raised here, while the document lists it with a
        // placeholder, so the two are brought to one form.
        if (ours(id)) registered.insert(id == "NotifyIcon.NotifyButtonClick.Gift" ? "NotifyIcon.NotifyButtonClick.<kind>" : id);
    });
    // Comparing whole sets catches both an id that is registered but not documented and one that
    // is documented but gone.
    EXPECT_EQ(listed, registered);
}

}  // namespace
