// One running game per data folder: the game holds an exclusive lock on a file in its folder
// for as long as it runs, and a second copy started on the same folder is told which process
// has it. The lock is the kernel's (flock), so it goes with the process however the process
// ends: a crash or a kill leaves the file behind but never a lock that blocks the next start.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace os {

// In the data folder; while held it holds the holder's process id. The file stays when the
// game ends (removing it could let two starts lock two different files).
inline constexpr const char* kFolderLockName = "game.lock";

class FolderLock;

// What taking a folder gave: the lock, or why not.
struct FolderHold {
    std::unique_ptr<FolderLock> lock;  // held while this lives; null when refused
    std::string error;
    bool heldElsewhere = false;  // refused because another process holds it (`error` names it)
};

class FolderLock {
public:
    // Takes `folder` for this process. Refused when another process holds it, or when the lock
    // file cannot be opened; the file is then unchanged.
    static FolderHold Take(const std::filesystem::path& folder);
    // Drops the lock: the folder is free for the next copy.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace os
