// Clearing trees and mountains through the sim: uses, tools, countdowns and the advertisement use.
#include <gtest/gtest.h>

#include <string>

#include "UnlockFixture.h"

namespace {

using Json = nlohmann::json;

// On the starting ground's rim, on screen at the start.
constexpr int kTreeX = 3, kTreeY = 1;
constexpr int kMountainX = -2, kMountainY = -1;
// The helpers below put this before a field's name: Visible("useTxt") asks for
// "RemoveObstaclesWindow.useTxt".
const std::string kWindow = "RemoveObstaclesWindow.";

// Trees and mountains share one window, told apart by which title is visible. The text command
// answers for a hidden element too, so Visible can check both states.
class ObstaclesSim : public simkit::UnlockSim {
protected:
    std::string TextOf(const char* field) { return Text(kWindow + field)["text"].get<std::string>(); }
    bool Visible(const char* field) { return Text(kWindow + field)["visible"].get<bool>(); }
    void Use() { Press(kWindow + "UseButton"); }
};

TEST_F(ObstaclesSim, BackClosesTheWindowAsItsCloseButtonDoes) {
    Tap(kTreeX, kTreeY);
    ASSERT_TRUE(Visible("removeObstaclesWindowCanvas"));
    // The window takes the key: the game does not quit, and no message is left showing either.
    EXPECT_EQ(Ok({{"cmd", "key"}, {"key", "back"}})["quit"], false);
    Frames(2);
    EXPECT_FALSE(Visible("removeObstaclesWindowCanvas"));
    EXPECT_EQ(State()["message"]["visible"], false);
}

TEST_F(ObstaclesSim, FourAxesClearATreeOnTheFourthPressAndItsTileTakesABuilding) {
    // Exactly the four uses that a tree needs, so the stock must end at 0.
    Set("axes", 4);
    EXPECT_FALSE(Lists(Map()["free"], kTreeX, kTreeY));
    Tap(kTreeX, kTreeY);
    ASSERT_TRUE(Visible("removeObstaclesWindowCanvas"));
    EXPECT_TRUE(Visible("treesTitleText"));
    EXPECT_FALSE(Visible("mountainsTitleText"));
    EXPECT_EQ(TextOf("usageTxt"), "0/4");
    // The button counts the axes in stock, while the usage text above counts the uses already made
    // out of four.
    EXPECT_EQ(TextOf("useTxt"), "USE (4)");
    for (int n = 1; n <= 3; ++n) Use();
    EXPECT_EQ(TextOf("usageTxt"), "3/4");
    // The bar shows the share still to clear: after three of four uses, 1 - 3/4 = 0.25.
    EXPECT_EQ(Obstacle(kTreeX, kTreeY)["bar"], 0.25);
    Use();
    Frames(2);
    EXPECT_FALSE(Visible("removeObstaclesWindowCanvas"));
    EXPECT_EQ(Obstacle(kTreeX, kTreeY)["standing"], false);
    EXPECT_EQ(State()["axes"], 0);
    EXPECT_TRUE(Lists(Map()["free"], kTreeX, kTreeY));

    // The cleared tree must come back from the save as cleared, with its four uses, and its tile
    // must still take a building.
    Restart();
    const Json cleared = Obstacle(kTreeX, kTreeY);
    EXPECT_EQ(cleared["standing"], false);
    EXPECT_EQ(cleared["uses"], 4);
    ASSERT_TRUE(Lists(Map()["free"], kTreeX, kTreeY));
    BuildWindTurbine(kTreeX, kTreeY);
    EXPECT_TRUE(BuildingOn(kTreeX, kTreeY));
}

TEST_F(ObstaclesSim, AMountainWithTwoUsesShowsTwoOfFourAndHalfABarAlsoAfterARestart) {
    Set("dynamites", 2);
    Tap(kMountainX, kMountainY);
    EXPECT_TRUE(Visible("mountainsTitleText"));
    Use();
    Use();
    EXPECT_EQ(TextOf("usageTxt"), "2/4");
    EXPECT_EQ(Obstacle(kMountainX, kMountainY)["bar"], 0.5);
    // Half-done work is saved as well: the uses, the bar and the window's text must all agree
    // after the restart.
    Restart();
    EXPECT_EQ(Obstacle(kMountainX, kMountainY)["uses"], 2);
    EXPECT_EQ(Obstacle(kMountainX, kMountainY)["bar"], 0.5);
    Tap(kMountainX, kMountainY);
    EXPECT_EQ(TextOf("usageTxt"), "2/4");
}

TEST_F(ObstaclesSim, SpendingTheLastAxeStartsAnHourCountdownThatGrantsOneAxe) {
    Set("axes", 1);
    Tap(kTreeX, kTreeY);
    Use();
    // The countdown starts with the use that empties the stock, and its time takes the place of
    // the use text on the button.
    EXPECT_EQ(TextOf("axeTimeTxt"), "60:00");
    EXPECT_TRUE(Visible("axeTimeTxt"));
    EXPECT_FALSE(Visible("useTxt"));
    EXPECT_TRUE(Refused(kWindow + "UseButton"));
    // Just over a second, to get past the boundary: about 3598.99 s are left and read 59:59, so a
    // begun second is shown whole.
    Advance(1.01);
    EXPECT_EQ(TextOf("axeTimeTxt"), "59:59");
    Advance(60);
    EXPECT_EQ(TextOf("axeTimeTxt"), "58:59");
    EXPECT_EQ(State()["axes"], 0);
    // With the 61.01 s before it this makes 3601.01 s, just past the hour.
    Advance(3540);
    EXPECT_EQ(State()["axes"], 1);
    EXPECT_TRUE(Visible("useTxt"));
    EXPECT_FALSE(Visible("axeTimeTxt"));
    EXPECT_EQ(TextOf("useTxt"), "USE (1)");
    Use();
    // One use before the wait and one with the granted axe.
    EXPECT_EQ(Obstacle(kTreeX, kTreeY)["uses"], 2);
}

TEST_F(ObstaclesSim, ANewGameGetsItsFirstAxeAndDynamiteAfterOneHourOfPlay) {
    EXPECT_EQ(State()["axes"], 0);
    Tap(kTreeX, kTreeY);
    EXPECT_TRUE(Refused(kWindow + "UseButton"));
    // Ten seconds short of the hour nothing is granted; the 15 s that follow carry both countdowns
    // past it. No tool has to be spent first, as a new game starts with none.
    Advance(3590);
    EXPECT_EQ(State()["axes"], 0);
    EXPECT_EQ(State()["dynamites"], 0);
    Advance(15);
    EXPECT_EQ(State()["axes"], 1);
    EXPECT_EQ(State()["dynamites"], 1);
    // The trees window was open: its use button is ready at once.
    Use();
    EXPECT_EQ(Obstacle(kTreeX, kTreeY)["uses"], 1);
}

// Back from the background, a countdown goes on from where it stood less the time away; one that
// ran out while away grants its tool, and a player who holds a tool gets none.
TEST_F(ObstaclesSim, CountdownsGoOnLessTheTimeAway) {
    Set("axes", 1);
    // With dynamites in stock no grant is due, so the count must still be 3 at the end, not 4.
    Set("dynamites", 3);
    Tap(kTreeX, kTreeY);
    Use();
    Advance(100);
    AwayFor(1000);
    const Json s = State();
    // About 2500 s are left; the tolerance of 2 s covers the frames that run around the time away.
    EXPECT_NEAR(s["axeTimer"].get<double>(), 3600 - 100 - 1000, 2);
    EXPECT_EQ(s["axes"], 0);
    // Longer than the 2500 s left, so the axe's countdown runs out while the game is away.
    AwayFor(3000);
    Frames(70);
    EXPECT_EQ(State()["axes"], 1);
    EXPECT_EQ(State()["dynamites"], 3);
}

TEST_F(ObstaclesSim, TheAdvertisementUseCountsAsOneUseAndSpendsNoTool) {
    Ok({{"cmd", "ads"}, {"fill", true}});
    Ok({{"cmd", "advance"}, {"seconds", 2.5}});  // the networks' next load (the first retry comes 2 s after the start) fills
    Set("axes", 3);
    Tap(kTreeX, kTreeY);
    EXPECT_FALSE(Visible("_removeNowWindow"));  // offered only after two uses
    Use();
    Use();
    Press(kWindow + "HideWindow");
    Tap(kTreeX, kTreeY);
    ASSERT_TRUE(Visible("_removeNowWindow"));
    EXPECT_EQ(TextOf("_freeToolText"), "FREE AXE");
    Press(kWindow + "RemoveNowClick");
    // A second press straight after the first is refused, so one advertisement cannot count twice.
    EXPECT_TRUE(Refused(kWindow + "RemoveNowClick"));
    Frames(3);
    // Two uses with axes and one by advertisement make three, and only two of the three axes are
    // spent.
    EXPECT_EQ(Obstacle(kTreeX, kTreeY)["uses"], 3);
    EXPECT_EQ(State()["axes"], 1);
    Ok({{"cmd", "ads"}, {"fill", false}});
}

TEST_F(ObstaclesSim, TapsInBuildModeOrOnALockedIslandOpenNothing) {
    Press("GUI.BuildMode");
    Press("BuildGUI.ChooseBuilding.0");
    Frames(20);
    Tap(kTreeX, kTreeY);
    EXPECT_FALSE(Visible("removeObstaclesWindowCanvas"));
    Press("GUI.exitBuildModeButton");
    Frames(20);
    const Json map = Map();
    for (const Json& o : map["obstacles"]) {
        if (o["tile"][1].get<int>() < 10) continue;  // the north island, area 0, still locked
        const int x = o["tile"][0], y = o["tile"][1];
        // The island is off the starting view, so the camera has to be brought to the tile before
        // it can be tapped.
        LookAt(x, y);
        Tap(x, y);
        EXPECT_FALSE(Visible("removeObstaclesWindowCanvas")) << x << "," << y;
        break;
    }
}

}  // namespace
