// Starting another program directly (posix_spawnp with an argument array, never a shell).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/os/Status.h"

namespace os {

struct SpawnResult {
    pid_t pid = -1;
    std::string error;  // empty when started
};

// Starts argv[0], looked up in PATH, with argv as its arguments. Its standard input and
// output go to /dev/null, so it can never write into our stdout (the sim protocol); its
// errors still reach stderr. The caller waits for the pid.
SpawnResult Spawn(const std::vector<std::string>& argv);

// Starts a program and lets it run on its own; it is reaped in the background.
Status LaunchDetached(const std::vector<std::string>& argv);

// How an action starts a program; tests and `voltmere sim` pass one that only records.
using Launcher = std::function<Status(const std::vector<std::string>& argv)>;

}  // namespace os
