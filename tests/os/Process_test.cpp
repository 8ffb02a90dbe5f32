// Starting programs without a shell: arguments arrive as they are, and the child cannot write
// into our standard output.
#include "platform/os/Process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "os/TestSupport.h"

namespace {

// Starts real programs through os::Spawn and judges them by their effects: the file touch creates,
// the error for an unknown name, the bytes reaching a pipe that stands in for stdout. WaitFor
// reaps the child and gives its exit code, or -1 if it did not exit normally. It is called only
// after a successful start, since waitpid on pid -1 would wait for any child.
int WaitFor(pid_t pid) {
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Spawn, ArgumentsReachTheProgramLiterally) {
    testsupport::TempFolder temp;
    const std::filesystem::path odd = temp / "a;b $(touch pwned) `x` 'q' \"z\" *";
    const os::SpawnResult started = os::Spawn({"touch", odd.string()});
    ASSERT_TRUE(started.error.empty()) << started.error;
    EXPECT_EQ(WaitFor(started.pid), 0);
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1) << "only the one file was made";
}

TEST(Spawn, AMissingProgramIsAnError) {
    const os::SpawnResult started = os::Spawn({"voltmere-no-such-program"});
    EXPECT_EQ(started.pid, -1);
    EXPECT_NE(started.error.find("voltmere-no-such-program"), std::string::npos) << started.error;
    EXPECT_FALSE(os::LaunchDetached({}).ok);
}

TEST(Spawn, TheChildsOutputNeverReachesOurStdout) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // Text still buffered here would otherwise land in the pipe and count as the child's output.
    std::fflush(stdout);
    const int savedStdout = dup(STDOUT_FILENO);
    dup2(pipeEnds[1], STDOUT_FILENO);
    const os::SpawnResult started = os::Spawn({"echo", "protocol noise"});
    const int exitCode = started.error.empty() ? WaitFor(started.pid) : -1;
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);
    // The read below returns 0 only once every write end is closed; with this one open it would
    // block.
    close(pipeEnds[1]);
    char buffer[64];
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    close(pipeEnds[0]);
    // Checked only after stdout is restored, because a failed ASSERT leaves the function at once.
    ASSERT_TRUE(started.error.empty()) << started.error;
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(got, 0) << "the child wrote into our stdout";
}

}  // namespace
