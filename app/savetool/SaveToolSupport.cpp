// Shared pieces of the save tool's commands.
#include "app/savetool/SaveToolSupport.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/savetool/StoreSnapshot.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "platform/os/DataFolder.h"

namespace app {

// Gives the save commands their exit codes, their argument splitting and their way to the store.
// SplitDataDir picks out the folder word, FindStore turns it into paths, and ReadSavedGame opens a
// copy of the file found there. Nothing is remembered between calls.
int Usage(const char* usage) {
    std::fputs(usage, stderr);
    return 2;
}

int Failed(const std::string& message) {
    std::fprintf(stderr, "voltmere save: %s\n", message.c_str());
    return 1;
}

bool ReadFile(const std::string& path, std::string& out, std::string& error) {
    std::error_code ec;
    // Asked first because on some platforms a folder opens as a stream and fails only on reading,
    // which would pass for an empty file.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

namespace {

// "-1" is a number the command will judge (a backup number below 1), not an option.
bool IsOption(const std::string& word) {
    // "-" and "--1" are options, "-1" is not. The cast is needed because isdigit is undefined for
    // negative char values.
    return !word.empty() && word[0] == '-' && !(word.size() > 1 && std::isdigit(static_cast<unsigned char>(word[1])));
}

}  // namespace

bool SplitDataDir(const Args& args, std::string& dataDir, Args& rest) {
    for (size_t i = 0; i < args.size(); ++i) {
        // A --data-dir in last place fails this test and is then refused as an option. When it is
        // given twice, the later value wins.
        if (args[i] == "--data-dir" && i + 1 < args.size()) {
            dataDir = args[++i];
        } else if (IsOption(args[i])) {
            return false;
        } else {
            rest.push_back(args[i]);
        }
    }
    return true;
}

StoreFile FindStore(const std::string& dataDir, bool create) {
    const os::DataFolderResult folder = create ? os::DataFolder(dataDir) : os::DataFolderPath(dataDir);
    if (!folder.ok()) return {{}, {}, folder.error};
    return {folder.path, folder.path / engine::kPrefsFileName, {}};
}

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a `to` that contains `from` cannot loop
    // forever. `from` must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

std::unique_ptr<engine::PreferenceStore> ReadSavedGame(const StoreFile& store, StoreSnapshot& snapshot,
                                                       std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(store.file, ec)) {
        error = store.file.string() + " is a folder, not a preference store";
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(store.file, ec)) {
        error = "no saved game: " + store.file.string() + " does not exist";
        return nullptr;
    }
    if (!snapshot.Take(store.file, error)) return nullptr;
    auto opened = std::make_unique<engine::PreferenceStore>(std::make_unique<engine::SqlitePrefsBackend>(snapshot.copy()));
    if (!opened->Open(error)) {
        // The store knows only the copy's path, so its message is rewritten to name the player's
        // file.
        error = ReplaceAll(error, snapshot.copy().string(), store.file.string());
        return nullptr;
    }
    return opened;
}

}  // namespace app
