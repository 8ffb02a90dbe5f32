// The data folder's lock: one holder at a time, the second told who holds it, and no lock
// outliving its process, whether the process ends by a kill or leaves a program running.
#include "platform/os/FolderLock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "os/TestSupport.h"
#include "platform/os/Process.h"

namespace {

std::string Pid(pid_t pid) { return "process " + std::to_string(pid); }

TEST(FolderLock, ASecondHolderIsToldWhoHoldsTheFolder) {
    testsupport::TempFolder temp;
    os::FolderHold first = os::FolderLock::Take(temp.Path());
    ASSERT_TRUE(first.lock) << first.error;
    EXPECT_EQ(testsupport::ReadFile(temp / os::kFolderLockName), std::to_string(::getpid()) + "\n");
    const os::FolderHold second = os::FolderLock::Take(temp.Path());
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.heldElsewhere);
    EXPECT_NE(second.error.find("is in use by another copy of the game (" + Pid(::getpid()) + ")"), std::string::npos)
        << second.error;
    EXPECT_NE(second.error.find(temp.Path().string()), std::string::npos) << second.error;
    first.lock.reset();
    const os::FolderHold third = os::FolderLock::Take(temp.Path());
    EXPECT_TRUE(third.lock) << third.error;
}

// A game killed while it holds the folder leaves its file, with its process id, behind; the
// next start takes the folder all the same.
TEST(FolderLock, AKilledHolderLeavesNoLockBehind) {
    testsupport::TempFolder temp;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const os::FolderHold held = os::FolderLock::Take(temp.Path());
        const char said = held.lock ? 'y' : 'n';
        if (::write(ready[1], &said, 1) != 1) _exit(1);
        for (;;) pause();
    }
    ::close(ready[1]);
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(said, 'y');
    const os::FolderHold refused = os::FolderLock::Take(temp.Path());
    EXPECT_FALSE(refused.lock);
    EXPECT_NE(refused.error.find(Pid(child)), std::string::npos) << refused.error;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(testsupport::ReadFile(temp / os::kFolderLockName), std::to_string(child) + "\n");
    const os::FolderHold taken = os::FolderLock::Take(temp.Path());
    EXPECT_TRUE(taken.lock) << taken.error;
}

// A program the game started (a browser opened on a link) goes on after the game; it must
// not keep the folder.
TEST(FolderLock, AProgramTheHolderStartedDoesNotKeepTheFolder) {
    testsupport::TempFolder temp;
    os::FolderHold held = os::FolderLock::Take(temp.Path());
    ASSERT_TRUE(held.lock) << held.error;
    const os::SpawnResult started = os::Spawn({"sleep", "30"});
    ASSERT_TRUE(started.error.empty()) << started.error;
    held.lock.reset();
    const os::FolderHold again = os::FolderLock::Take(temp.Path());
    EXPECT_TRUE(again.lock) << again.error;
    ::kill(started.pid, SIGKILL);
    ::waitpid(started.pid, nullptr, 0);
}

TEST(FolderLock, AFolderWithoutRoomForTheFileIsNamed) {
    testsupport::TempFolder temp;
    const os::FolderHold refused = os::FolderLock::Take(temp / "missing");
    EXPECT_FALSE(refused.lock);
    EXPECT_FALSE(refused.heldElsewhere);
    EXPECT_NE(refused.error.find("cannot open " + (temp / "missing" / os::kFolderLockName).string()), std::string::npos)
        << refused.error;
}

}  // namespace
