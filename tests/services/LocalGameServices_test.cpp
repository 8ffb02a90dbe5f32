// The local game services keep what was reported in the data folder, and refuse what they must.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/services/LocalGameServices.h"

namespace fs = std::filesystem;
using services::LocalGameServices;

TEST(LocalGameServices, ReportsNeedASignInAndSurviveARestartOfTheGame) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("voltmere-services-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // Lives only inside this block, so the instance below can know nothing but what was
        // written to the folder.
        LocalGameServices platform(dir);
        EXPECT_FALSE(platform.ReportProgress("achievement_a", 100).ok) << "signed out";
        ASSERT_TRUE(platform.SignIn().ok);
        EXPECT_TRUE(platform.ReportProgress("achievement_a", 100).ok);
        EXPECT_TRUE(platform.ReportProgress("achievement_a", 100).ok);  // kept once
        EXPECT_TRUE(platform.ReportProgress("achievement_b", 50).ok);   // not unlocked
        // A line break in an id is refused even when signed in, and the list read back below must
        // not contain it.
        EXPECT_FALSE(platform.ReportProgress("two\nlines", 100).ok);
        EXPECT_TRUE(platform.SubmitScore("leaderboard_money", 500).ok);
        // A lower score is accepted and becomes the last one, 20, while the best stays at 500.
        EXPECT_TRUE(platform.SubmitScore("leaderboard_money", 20).ok);
    }
    LocalGameServices again(dir);
    // The reports outlive the restart, but the sign-in does not.
    EXPECT_FALSE(again.signedIn());
    EXPECT_EQ(again.unlocked(), std::vector<std::string>{"achievement_a"});
    EXPECT_EQ(again.BestScore("leaderboard_money"), 500);
    EXPECT_EQ(again.LastScore("leaderboard_money"), 20);
    fs::remove_all(dir);
}

TEST(LocalGameServices, ARefusedSignInLeavesThePlayerSignedOut) {
    // A static switch shared by every test in the process, so it has to be set back at the end.
    // The checks between are EXPECTs, which carry on after a failure and so always reach that
    // line.
    LocalGameServices::acceptsSignIn = false;
    LocalGameServices platform({});
    EXPECT_FALSE(platform.SignIn().ok);
    EXPECT_FALSE(platform.signedIn());
    EXPECT_FALSE(platform.SubmitScore("leaderboard_money", 1).ok);
    LocalGameServices::acceptsSignIn = true;
}

// A file is rewritten only when its content changes; one that could not be written goes with
// the next report, whichever file that report changes.
TEST(LocalGameServices, AFileIsWrittenOnlyWhenItChangesAndAFailedOneGoesWithTheNextReport) {
    const fs::path dir = fs::temp_directory_path() / ("voltmere-services-writes-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path scores = dir / "game-services" / "scores.txt";
    const fs::path achievements = dir / "game-services" / "achievements.txt";
    {
        LocalGameServices platform(dir);
        ASSERT_TRUE(platform.SignIn().ok);
        ASSERT_TRUE(platform.SubmitScore("leaderboard_money", 500).ok);
        // With the file taken away behind the service's back, any later write shows as the file
        // coming back.
        fs::remove(scores);
        EXPECT_TRUE(platform.SubmitScore("leaderboard_money", 500).ok);
        EXPECT_FALSE(fs::exists(scores)) << "the same score again writes nothing";
        EXPECT_TRUE(platform.ReportProgress("achievement_a", 100).ok);
        EXPECT_TRUE(fs::exists(achievements));
        EXPECT_FALSE(fs::exists(scores)) << "an achievement leaves the scores alone";

        // Puts a folder that is not empty where the score file belongs, so writing the file must
        // fail.
        fs::create_directories(scores / "in-the-way");
        // The failure is reported, but the 600 is kept in memory for the next attempt.
        EXPECT_FALSE(platform.SubmitScore("leaderboard_money", 600).ok);
        fs::remove_all(scores);
        // Changes only the achievements, yet must carry the waiting scores along. The file was
        // gone before, so the 600 read back below can only come from this write.
        EXPECT_TRUE(platform.ReportProgress("achievement_b", 100).ok);
    }
    LocalGameServices again(dir);
    EXPECT_EQ(again.unlocked(), (std::vector<std::string>{"achievement_a", "achievement_b"}));
    EXPECT_EQ(again.BestScore("leaderboard_money"), 600);
    EXPECT_EQ(again.LastScore("leaderboard_money"), 600);
    fs::remove_all(dir);
}
