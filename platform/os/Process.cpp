// Starting other programs without a shell.
#include "platform/os/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include <fmt/core.h>

// Starts programs through posix_spawnp with this process's environment. Spawn builds the argument
// array and redirections and returns a pid somebody must wait for; LaunchDetached leaves that wait
// to a background thread. An empty error string marks success.
extern char** environ;

namespace os {
namespace {

// posix_spawn's attribute and file-action objects, released on every path.
class SpawnSetup {
public:
    SpawnSetup() { ready_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnSetup() {
        if (ready_) posix_spawn_file_actions_destroy(&actions_);
    }
    // A copy would destroy the same file actions twice.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool SilenceInputAndOutput() {
        return ready_ && posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0) == 0;
    }
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ready_ = false;
};

}  // namespace

SpawnResult Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return {-1, "no program to start"};
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer to argv's own strings, which must stay unchanged until the spawn call
    // returns.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    SpawnSetup setup;
    if (!setup.SilenceInputAndOutput()) return {-1, fmt::format("cannot prepare to start {}", argv[0])};
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0].c_str(), setup.Actions(), nullptr, args.data(), environ);
    // posix_spawnp returns its error number, so the message uses rc and not errno.
    if (rc != 0) return {-1, fmt::format("cannot start {}: {}", argv[0], std::strerror(rc))};
    return {pid, {}};
}

Status LaunchDetached(const std::vector<std::string>& argv) {
    const SpawnResult started = Spawn(argv);
    if (!started.error.empty()) return Status::Failed(started.error);
    // Unless it is waited for, an ended child stays as a zombie. The thread takes the pid by value
    // because it outlives this function.
    std::thread([pid = started.pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return Status::Done();
}

}  // namespace os
