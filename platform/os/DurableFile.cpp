// Durable whole-file writes: temporary file, fsync, rename, fsync of the folder.
#include "platform/os/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace os {
namespace {

// Replaces or renames files so that the result survives a power loss. WriteFileDurably writes and
// flushes a temporary file, renames it over the target and then flushes the folder, in that order;
// RenameDurably shares the last two steps. Failure words the reason from errno.
Status Failure(const std::filesystem::path& path, const char* what) {
    return Status::Failed(path.string() + ": " + what + " (" + std::strerror(errno) + ")");
}

Status WriteAll(int fd, const std::filesystem::path& path, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Failure(path, "cannot be written");
        // A write may take only a part: if 6 of 10 bytes went out, the next turn offers the last
        // 4.
        content.remove_prefix(static_cast<size_t>(written));
    }
    // Flushed before the rename, or a crash could leave the final name on incomplete content.
    if (::fsync(fd) != 0) return Failure(path, "cannot be flushed to the disk");
    return Status::Done();
}

Status SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure(folder, "cannot be opened to flush it");
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced ? Status::Done() : Failure(folder, "cannot be flushed to the disk");
}

}  // namespace

Status WriteFileDurably(const std::filesystem::path& file, std::string_view content) {
    std::filesystem::path temporary = file;
    temporary += std::string(kTemporaryEnding);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure(temporary, "cannot be created");
    Status status = WriteAll(fd, temporary, content);
    // Closed even after a failed write, but the first error is the one kept.
    if (::close(fd) != 0 && status.ok) status = Failure(temporary, "cannot be closed");
    if (status.ok && ::rename(temporary.c_str(), file.c_str()) != 0) status = Failure(file, "cannot be put in place");
    if (!status.ok) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return status;
    }
    return SyncFolder(file.parent_path());
}

Status RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    // A plain rename would silently replace an existing file. symlink_status does not follow
    // links, so a dangling link counts as there too.
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) {
        return Status::Failed(to.string() + ": is already there");
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return Failure(from, ("cannot be renamed to " + to.string()).c_str());
    return SyncFolder(to.parent_path());
}

}  // namespace os
