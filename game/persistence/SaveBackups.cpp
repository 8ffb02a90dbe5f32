// The backup folder: naming, writing, rotating, listing and reading back.
#include "game/persistence/SaveBackups.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include <fmt/core.h>

#include "engine/log/Log.h"
#include "game/persistence/GameId.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/StoreText.h"
#include "platform/os/CivilTime.h"
#include "platform/os/DurableFile.h"

namespace persistence {
namespace {

namespace fs = std::filesystem;

// backup-<serial>-<yyyymmdd>T<hhmmss>Z[-<game id>].vstore: the serial orders them whatever the
// clock did; a store without a game id leaves its part out, as every backup did before ids.
constexpr std::string_view kPrefix = "backup-";
constexpr std::string_view kEnding = ".vstore";

// The parts of a backup's file name. ParseName fills it from text that MakeName could have
// written; gameId stays empty when the name has no id part.
struct Name {
    int serial = 0;
    os::Ticks takenUtc = 0;
    std::string gameId;
};

// Serial 7 at noon on 1 January 2026 without an id gives "backup-000007-20260101T120000Z.vstore".
// Six digits is only the minimum width: serial 1234567 is written with all seven, and ParseName
// reads it back because it takes a serial of any width up to nine digits.
std::string MakeName(int serial, os::Ticks utc, const std::string& gameId) {
    const os::CivilTime t = os::CivilFromTicks(utc);
    return fmt::format("{}{:06}-{:04}{:02}{:02}T{:02}{:02}{:02}Z{}{}{}", kPrefix, serial, t.year, t.month, t.day, t.hour,
                       t.minute, t.second, gameId.empty() ? "" : "-", gameId, kEnding);
}

// Digits only, exactly `width` of them (0: any number, at least one).
bool Digits(std::string_view& text, size_t width, int& value) {
    size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9' && (width == 0 || n < width)) ++n;
    // Nine digits at most means 999999999 at most, which fits a 32-bit int, so the conversion
    // below cannot overflow and its result needs no check. On failure neither text nor value has
    // changed.
    if (n == 0 || (width != 0 && n != width) || n > 9) return false;
    std::from_chars(text.data(), text.data() + n, value);
    text.remove_prefix(n);
    return true;
}

// Drops the literal from the front of text only when it matches, so a caller can test for an
// optional part and carry on from the same place.
bool Literal(std::string_view& text, std::string_view literal) {
    if (text.substr(0, literal.size()) != literal) return false;
    text.remove_prefix(literal.size());
    return true;
}

std::optional<Name> ParseName(std::string_view text) {
    Name name;
    os::CivilTime t;
    // Each call eats its part from the front of text, and || stops at the first mismatch, so the
    // order of the calls is the file name's grammar.
    if (!Literal(text, kPrefix) || !Digits(text, 0, name.serial) || !Literal(text, "-") || !Digits(text, 4, t.year) ||
        !Digits(text, 2, t.month) || !Digits(text, 2, t.day) || !Literal(text, "T") || !Digits(text, 2, t.hour) ||
        !Digits(text, 2, t.minute) || !Digits(text, 2, t.second) || !Literal(text, "Z")) {
        return std::nullopt;
    }
    if (Literal(text, "-")) {
        // substr gives fewer characters when the text runs short, so the id is checked before
        // remove_prefix, which must not drop more than is left.
        name.gameId = std::string(text.substr(0, kGameIdLength));
        if (!IsGameId(name.gameId)) return std::nullopt;
        text.remove_prefix(kGameIdLength);
    }
    // The whole rest must equal the ending: a name with anything after it is not a backup.
    if (text != kEnding) return std::nullopt;
    name.takenUtc = os::TicksFromCivil(t);
    return name;
}

bool IsStaleTemporary(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code ec;
    return name.rfind(kPrefix, 0) == 0 && entry.path().extension() == os::kTemporaryEnding &&
           entry.is_regular_file(ec);
}

}  // namespace

SaveBackups::SaveBackups(const fs::path& dataFolder, const os::DeviceClock& clock)
    : folder_(dataFolder / kFolderName), clock_(clock) {}

std::vector<BackupInfo> SaveBackups::List() const {
    std::vector<std::pair<Name, BackupInfo>> found;
    std::error_code ec;
    // With an error code, a folder that does not exist yet gives an empty range instead of an
    // exception, so the list is simply empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        const std::optional<Name> name = ParseName(entry.path().filename().string());
        std::error_code sizeError;
        if (!name || !entry.is_regular_file(sizeError)) continue;
        found.push_back({*name, {0, entry.path(), name->takenUtc, entry.file_size(sizeError), name->gameId}});
    }
    // By serial, not by time: a backup taken after the clock was set back still counts as the
    // newest.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first.serial > b.first.serial; });
    std::vector<BackupInfo> list;
    for (auto& [name, info] : found) {
        // Numbers are positions in this sorted list, not stored anywhere, so the same file moves
        // from 1 to 2 once another backup is taken.
        info.number = static_cast<int>(list.size()) + 1;
        list.push_back(std::move(info));
    }
    return list;
}

os::Status SaveBackups::Take(const std::vector<engine::PrefEntry>& entries) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return os::Status::Failed(folder_.string() + ": cannot be created (" + ec.message() + ")");
    // What a crash left half-written is never a backup; it goes now.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        std::error_code ignored;
        if (IsStaleTemporary(entry)) fs::remove(entry.path(), ignored);
    }
    const std::vector<BackupInfo> existing = List();
    int serial = 1;
    // Serials run on across all games: after backup 12 of any game comes 13. The parse result can
    // be used unchecked because List returns only files whose names ParseName accepted.
    if (!existing.empty()) serial = ParseName(existing.front().file.filename().string())->serial + 1;
    const std::string gameId = GameIdOf(entries);
    const os::Status written =
        os::WriteFileDurably(folder_ / MakeName(serial, clock_.UtcNow(), gameId), EncodeStoreText(entries));
    // Rotation waits for a successful write, so a failed one costs no older backup.
    if (written.ok) RemoveBeyondKept(gameId);
    return written;
}

void SaveBackups::RemoveBeyondKept(const std::string& gameId) const {
    int kept = 0;
    for (const BackupInfo& backup : List()) {
        // Other games' backups are skipped before the count goes up. As the list runs newest
        // first, the eleventh of this game is the first to be removed.
        if (backup.gameId != gameId || ++kept <= kKept) continue;
        std::error_code ignored;
        fs::remove(backup.file, ignored);
    }
}

bool SaveBackups::Read(int number, std::vector<engine::PrefEntry>& out, std::string& error) const {
    const std::vector<BackupInfo> list = List();
    if (number < 1 || number > static_cast<int>(list.size())) {
        error = list.empty() ? fmt::format("there are no backups in {}", folder_.string())
                             : fmt::format("there is no backup {}; the backups are numbered 1 to {}", number, list.size());
        return false;
    }
    // Backup numbers start at 1, the list's indices at 0.
    return ReadReplacementStoreFile(list[static_cast<size_t>(number) - 1].file, out, error);
}

bool SaveBackups::ReadNewestSavedGame(std::vector<engine::PrefEntry>& out, BackupInfo& found) const {
    for (const BackupInfo& backup : List()) {
        // Fresh for every file, so nothing from a rejected backup reaches the caller; out and
        // found are written only on success.
        std::vector<engine::PrefEntry> entries;
        std::string error;
        if (!ReadReplacementStoreFile(backup.file, entries, error)) continue;  // a damaged one is no way back
        const bool saved = std::any_of(entries.begin(), entries.end(),
                                       [](const engine::PrefEntry& e) { return e.key == keys::kDateString; });
        if (!saved) continue;
        out = std::move(entries);
        found = backup;
        return true;
    }
    return false;
}

bool SaveBackups::ReplaceStore(engine::PreferenceStore& store, const std::vector<engine::PrefEntry>& entries,
                               std::string& error) const {
    const std::vector<engine::PrefEntry> current = store.CommittedEntries();
    if (!current.empty()) {
        // This has to come before ReplaceAll. Its rotation may delete the very file the new
        // entries were read from, for instance when the oldest of ten is restored, which does no
        // harm because they are already in memory.
        const os::Status kept = Take(current);
        if (!kept.ok) {
            error = "the current save could not be kept as a backup, so nothing was changed: " + kept.message;
            return false;
        }
    }
    store.ReplaceAll(entries);
    return store.Save(error);
}

std::string FormatBackupTime(os::Ticks utc) {
    const os::CivilTime t = os::CivilFromTicks(utc);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace persistence

namespace persistence {

void ReplaceSave(engine::PreferenceStore& store, const std::filesystem::path& dataFolder, const os::DeviceClock& clock,
                 const std::vector<engine::PrefEntry>& entries) {
    std::string error;
    // Without a folder the store is replaced directly and no backup is taken; otherwise
    // ReplaceStore refuses to go on unless the current save has been kept.
    if (dataFolder.empty()) {
        store.ReplaceAll(entries);
        if (!store.Save(error)) engine::Log::Error("save not replaced: {}", error);
    } else if (!SaveBackups(dataFolder, clock).ReplaceStore(store, entries, error)) {
        engine::Log::Error("save not replaced: {}", error);
    }
}

}  // namespace persistence
