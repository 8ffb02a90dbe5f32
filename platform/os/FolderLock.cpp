// The data folder's lock file: flock on an open file that the programs we start never inherit.
#include "platform/os/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fmt/core.h>

namespace os {
namespace {

// The process id the holder wrote, or empty while it has not written it yet.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(text[i])); ++i) pid += text[i];
    return pid;
}

bool WritePid(int fd) {
    const std::string text = fmt::format("{}\n", ::getpid());
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size());
}

}  // namespace

FolderHold FolderLock::Take(const std::filesystem::path& folder) {
    FolderHold hold;
    std::string& error = hold.error;
    const std::filesystem::path file = folder / kFolderLockName;
    // Close-on-exec: a browser the game opens a link in must not keep the folder after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = fmt::format("cannot open {} to hold the data folder: {}", file.string(), std::strerror(errno));
        return hold;
    }
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int why = errno;
        const std::string holder = HolderOf(fd);
        ::close(fd);
        hold.heldElsewhere = why == EWOULDBLOCK;
        error = hold.heldElsewhere
                    ? fmt::format("the data folder {} is in use by another copy of the game ({})", folder.string(),
                                  holder.empty() ? std::string("starting just now") : "process " + holder)
                    : fmt::format("cannot lock {}: {}", file.string(), std::strerror(why));
        return hold;
    }
    if (!WritePid(fd)) {
        error = fmt::format("cannot write {}: {}", file.string(), std::strerror(errno));
        ::close(fd);
        return hold;
    }
    hold.lock.reset(new FolderLock(fd));
    return hold;
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace os
