// Finding and creating the data folder.
#include "platform/os/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include <fmt/core.h>

namespace os {
namespace {

// Chooses the data folder from the override, the environment or the user's home, in that order.
// DataFolderPath only works out the path; DataFolder then creates it and checks that it can be
// used. Failures come back as text in the result.
constexpr const char* kFolderName = "voltmere";

// An unset variable and an empty one look the same to callers.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found null, so both are tested. pw_dir points into
    // buffer and is copied out on return.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

DataFolderResult DataFolderPath(const std::string& overrideDir) {
    if (!overrideDir.empty()) return {overrideDir, {}};
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const std::filesystem::path xdg = Environment("XDG_DATA_HOME");
    // An unset variable makes an empty path, which is not absolute, and falls through to the home
    // folder.
    if (xdg.is_absolute()) return {xdg / kFolderName, {}};
    const std::string home = HomeFolder();
    if (home.empty()) return {{}, "no home folder is known: set XDG_DATA_HOME or pass --data-dir DIR"};
    return {std::filesystem::path(home) / ".local" / "share" / kFolderName, {}};
}

DataFolderResult DataFolder(const std::string& overrideDir) {
    DataFolderResult result = DataFolderPath(overrideDir);
    if (!result.ok()) return result;
    std::error_code ec;
    std::filesystem::create_directories(result.path, ec);
    // Something other than a folder may already stand at this path, so success above is not
    // enough.
    if (!ec && !std::filesystem::is_directory(result.path, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    // A folder needs the execute right as well as write for files to be created in it. On either
    // error the path stays filled in.
    if (ec) {
        result.error = fmt::format("cannot create the data folder {}: {}", result.path.string(), ec.message());
    } else if (access(result.path.c_str(), W_OK | X_OK) != 0) {
        result.error = fmt::format("the data folder {} is not writable", result.path.string());
    }
    return result;
}

}  // namespace os
