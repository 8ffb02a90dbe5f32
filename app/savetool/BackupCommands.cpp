// The save tool's backup commands: list and restore backups, export and import the store.
#include "app/savetool/BackupCommands.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/boot/DamagedStore.h"
#include "app/savetool/SaveToolSupport.h"
#include "app/savetool/StoreSnapshot.h"
#include "game/persistence/SaveBackups.h"
#include "game/persistence/StoreText.h"
#include "platform/os/DurableFile.h"
#include "platform/os/FolderLock.h"
#include "platform/os/SystemClock.h"

namespace app {
namespace {

// Carries out the save tool's commands on backups and on the portable text, looked up by name in a
// table. Each command splits its words, finds the data folder and returns an exit code: 0 for
// done, 1 for a failure, 2 for wrong usage. Restore and Import first read their whole replacement
// into memory, then share Replace, which locks the folder, opens the store and writes to it.
const char* kBackupsUsage =
    "usage: voltmere save backups [--data-dir DIR]\n"
    "Lists the backups in DIR/backups, newest first: number, time taken (UTC), size and file.\n"
    "The game takes one every 10 minutes of play and before a prestige reset, and keeps the last 10.\n";

const char* kRestoreUsage =
    "usage: voltmere save restore N [--data-dir DIR]\n"
    "Checks backup N (as `save backups` numbers them) whole; then the current save becomes a backup\n"
    "and backup N replaces it. A broken backup changes nothing. A damaged save, which cannot become a\n"
    "backup, is first moved aside whole (prefs.db.damaged-<date>). Refused while the game runs on DIR.\n";

const char* kExportUsage =
    "usage: voltmere save export [FILE] [--data-dir DIR]\n"
    "Writes the whole store as one portable text (version, every key with type and value, a checksum)\n"
    "to FILE, or to standard output without FILE. Reads only; the store is never changed.\n";

const char* kImportUsage =
    "usage: voltmere save import FILE [--data-dir DIR]\n"
    "Checks FILE whole (version, checksum, every entry, a layout record the game can play: known\n"
    "kinds on map tiles); a bad file changes nothing and the message says what is wrong. Then the\n"
    "current save becomes a backup and FILE replaces it; a damaged save is moved aside whole\n"
    "(prefs.db.damaged-<date>). Refused while the game runs on DIR.\n";

// An empty dataDir means the option was not given, and FindStore then uses the default folder.
struct Parsed {
    std::string dataDir;
    Args words;
};

// The word count is taken after --data-dir and its value are removed, so `3 --data-dir D` is one
// word and fits Restore's limits of 1 and 1. The limits are also what makes words[0] valid in
// Restore and Import.
bool Parse(const Args& args, size_t minWords, size_t maxWords, Parsed& out) {
    return SplitDataDir(args, out.dataDir, out.words) && out.words.size() >= minWords && out.words.size() <= maxWords;
}

// The current save becomes a backup, then `entries` replace it. A damaged store, which no
// backup can hold, is moved aside whole first. The folder is held meanwhile: a running game
// would save its own copy over the replacement, and none may start halfway.
int Replace(const StoreFile& found, const std::vector<engine::PrefEntry>& entries, const std::string& what) {
    // Taken before the store is opened, because opening alone can already move a damaged store
    // aside. The named variable keeps the lock until the function returns, past the last write.
    const os::FolderHold held = os::FolderLock::Take(found.folder);
    if (!held.lock) {
        return Failed(held.error + (held.heldElsewhere ? ": close the game first; nothing was changed" : "; nothing was changed"));
    }
    std::string error;
    os::SystemClock clock;
    std::optional<SetAsideStore> setAside;
    const std::unique_ptr<engine::PreferenceStore> store =
        OpenStoreSettingAsideDamage(found.folder, clock.UtcNow(), setAside, error);
    if (!store) return Failed(error);
    if (setAside) {
        std::printf("%s\nthe damaged save was kept, unchanged, as %s\n", setAside->damage.c_str(),
                    setAside->keptAs.string().c_str());
    }
    // Asked before ReplaceStore changes the entries. A store that is new, or was just opened in
    // place of a damaged one, is empty, so the closing message then names no backup.
    const bool hadSave = !store->CommittedEntries().empty();
    if (!persistence::SaveBackups(found.folder, clock).ReplaceStore(*store, entries, error)) return Failed(error);
    std::printf("%s: %zu keys written to %s%s\n", what.c_str(), entries.size(), found.file.string().c_str(),
                hadSave ? "; the save it replaced is backup 1" : "");
    return 0;
}

int Backups(const Args& args) {
    Parsed parsed;
    if (!Parse(args, 0, 0, parsed)) return Usage(kBackupsUsage);
    // With false the folder is only looked up, so listing does not create one.
    const StoreFile found = FindStore(parsed.dataDir, false);
    if (!found.error.empty()) return Failed(found.error);
    os::SystemClock clock;
    const persistence::SaveBackups backups(found.folder, clock);
    const std::vector<persistence::BackupInfo> list = backups.List();
    if (list.empty()) std::printf("no backups in %s\n", backups.Folder().string().c_str());
    for (const persistence::BackupInfo& b : list) {
        // %ju reads a uintmax_t, so the type of the bytes field has to match it.
        std::printf("%2d  %s  %9ju bytes  %s\n", b.number, persistence::FormatBackupTime(b.takenUtc).c_str(), b.bytes,
                    b.file.filename().string().c_str());
    }
    return 0;
}

int Restore(const Args& args) {
    Parsed parsed;
    if (!Parse(args, 1, 1, parsed)) return Usage(kRestoreUsage);
    const std::string& word = parsed.words[0];
    int number = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars stops at the first character that is not a digit, so "3x" parses as 3 and is
    // caught by the end check. A number too large for int sets ec. "-1" gets past the option check
    // as a plain word and fails on the lower bound.
    if (ec != std::errc() || end != word.data() + word.size() || number < 1) {
        std::fprintf(stderr,
                     "voltmere save restore: N must be a backup number, 1 for the newest (`voltmere save backups` "
                     "lists them), not \"%s\"\n",
                     word.c_str());
        return 2;
    }
    const StoreFile found = FindStore(parsed.dataDir, true);
    if (!found.error.empty()) return Failed(found.error);
    os::SystemClock clock;
    std::vector<engine::PrefEntry> entries;
    std::string error;
    // The entries are in memory before Replace starts. Replacing turns the current save into
    // backup 1, which shifts the numbers, so reading backup N any later could pick a different
    // one.
    if (!persistence::SaveBackups(found.folder, clock).Read(number, entries, error)) return Failed(error);
    return Replace(found, entries, "restored backup " + word);
}

int Export(const Args& args) {
    Parsed parsed;
    if (!Parse(args, 0, 1, parsed)) return Usage(kExportUsage);
    std::string error;
    const StoreFile found = FindStore(parsed.dataDir, false);
    if (!found.error.empty()) return Failed(found.error);
    // Declared before the store so that it is destroyed after it: the store reads from the
    // snapshot's private copy, which must still be there while the store is open.
    StoreSnapshot snapshot;
    const std::unique_ptr<engine::PreferenceStore> store = ReadSavedGame(found, snapshot, error);
    if (!store) return Failed(error);
    const std::string text = persistence::EncodeStoreText(store->Entries());
    // Standard output carries the text and nothing else, so it can be redirected to a file and
    // imported; failures go to standard error.
    if (parsed.words.empty()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    const os::Status written = os::WriteFileDurably(parsed.words[0], text);
    return written.ok ? 0 : Failed(written.message);
}

int Import(const Args& args) {
    Parsed parsed;
    if (!Parse(args, 1, 1, parsed)) return Usage(kImportUsage);
    const std::string& path = parsed.words[0];
    std::vector<engine::PrefEntry> entries;
    std::string error;
    // Comes before FindStore, which may create the data folder, so a bad file leaves not even an
    // empty folder behind.
    if (!persistence::ReadReplacementStoreFile(path, entries, error)) return Failed(error + "; nothing was changed");
    // Creates a missing folder, so a save can be imported where there was none.
    const StoreFile found = FindStore(parsed.dataDir, true);
    if (!found.error.empty()) return Failed(found.error);
    return Replace(found, entries, "imported " + path);
}

const BackupCommand kCommands[] = {
    {"backups", kBackupsUsage, Backups},
    {"restore", kRestoreUsage, Restore},
    {"export", kExportUsage, Export},
    {"import", kImportUsage, Import},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and the caller
// does not free it. Names must match exactly, case included.
const BackupCommand* FindBackupCommand(const std::string& name) {
    for (const BackupCommand& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

}  // namespace app
