// voltmere save: show the preference store with the layout record decoded, turn a layout
// record between record text (or a raw stream) and JSON; the backup and export commands are
// in BackupCommands.cpp.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/cli/Commands.h"
#include "app/savetool/BackupCommands.h"
#include "app/savetool/RecordJson.h"
#include "app/savetool/SaveToolSupport.h"
#include "app/savetool/StoreSnapshot.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "game/economy/StatsFields.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/RecordCodec.h"

namespace app {

namespace {

// Shows the saved game and converts layout records, and passes the backup commands on. RunSaveTool
// picks the command by its first word and answers most help requests itself. Show reads the store
// through a snapshot and prints it three ways: raw keys, economy fields, and the layout record as
// JSON. Decode and Encode work on single files without a store and are each other's inverse, with
// RecordToJsonText and RecordFromJson between the record and its JSON. Results go to standard
// output and the return value is the exit code.
constexpr const char* kRecordKey = persistence::keys::kNewData;

const char* kSaveUsage =
    "usage: voltmere save show [--data-dir DIR]     every key with type and value, the layout record as JSON\n"
    "       voltmere save record decode FILE        record text (Base64) or a raw stream -> JSON\n"
    "       voltmere save record encode FILE.json   JSON -> record text\n"
    "       voltmere save backups [--data-dir DIR]  the backups, newest (1) first, with time and size\n"
    "       voltmere save restore N [--data-dir DIR]    backup N replaces the save (kept as a backup first)\n"
    "       voltmere save export [FILE] [--data-dir DIR]  the whole store as one text (stdout without FILE)\n"
    "       voltmere save import FILE [--data-dir DIR]    checks FILE whole, then it replaces the save\n";

const char* kShowUsage =
    "usage: voltmere save show [--data-dir DIR]\n"
    "Prints every key of the preference store with its type and value, the economy's saved fields\n"
    "by name as the game reads them, then the layout record \"newData\" decoded as JSON. It reads a private copy, so the store is never changed, not by\n"
    "one byte (a read-only store is shown too). Exits 1 when the store cannot be read or the record cannot\n"
    "be decoded (the message says what is broken and where).\n";

const char* kDecodeUsage =
    "usage: voltmere save record decode FILE\n"
    "FILE holds record text (Base64) or the raw stream. Prints the record as JSON exactly as stored:\n"
    "{\"buildingsSerializable\":[{buildingType,lifetime,x,y}...],\"unlockedTechs\":[...],\n"
    " \"unlockedAreas\":[...],\"obstaclesPositions\": 120 rows (first index = row) or null}.\n";

const char* kEncodeUsage =
    "usage: voltmere save record encode FILE.json\n"
    "Reads a record in the JSON layout `save record decode` prints and prints its record text.\n";

// Lets a record text file end in a newline, as the output of `record encode` does. For " ab\n" the
// first kept index is 1 and the last 2, giving length 2 and "ab"; text of blanks alone gives an
// empty string.
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ValueText(const engine::PrefEntry& entry) {
    switch (entry.Type()) {
        case engine::PrefType::Int: return "int    " + std::to_string(std::get<int32_t>(entry.value));
        case engine::PrefType::Float: return "float  " + FloatText(std::get<float>(entry.value));
        case engine::PrefType::String: break;
    }
    // Quoting as JSON escapes line breaks and control characters, so each key stays on one line.
    // The replace handler puts a substitute character for bytes that are not valid UTF-8, where
    // the default would throw and end the listing.
    return "text   " + nlohmann::json(std::get<std::string>(entry.value))
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Writes each saved economy field as the game would read it, in the order it is saved.
class EconomyLister {
public:
    template <class T>
    void operator()(const persistence::Field& f, const T& value) {
        if (!f.saved()) return;
        // A grouped field shows as "group.name", one without a group by its name alone.
        std::string name(f.group.empty() ? f.reportName() : std::string(f.group) + "." + std::string(f.reportName()));
        std::printf("%-48s %s = %s\n", f.key.c_str(), name.c_str(), nlohmann::json(value).dump().c_str());
    }
};

// Walks the same Fields list twice: the reader fills a fresh StatsManager from the store, then the
// lister prints what arrived. Keys and names therefore come from the game's own list and need no
// copy here. The reading pass must come first, or the lister would show the starting values.
void PrintEconomy(const engine::PreferenceStore& store) {
    game::StatsManager economy;
    persistence::FieldReader reader(store);
    economy.Fields(reader);
    EconomyLister lister;
    std::printf("\neconomy fields as read from the store (before the load's corrections):\n");
    economy.Fields(lister);
}

int Show(const Args& args) {
    std::string dataDir;
    Args rest;
    if (!SplitDataDir(args, dataDir, rest) || !rest.empty()) return Usage(kShowUsage);
    const StoreFile found = FindStore(dataDir, false);
    if (!found.error.empty()) return Failed(found.error);
    const std::filesystem::path& file = found.file;
    std::error_code ec;
    // A file of zero bytes is a store with nothing in it, reported as such with 0. A missing file
    // fails this test and is left to ReadSavedGame.
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec) {
        std::printf("%s\nthe store is empty: nothing is saved in it\n", file.string().c_str());
        return 0;
    }
    StoreSnapshot snapshot;
    std::string error;
    const std::unique_ptr<engine::PreferenceStore> opened = ReadSavedGame(found, snapshot, error);
    if (!opened) return Failed(error);
    const engine::PreferenceStore& store = *opened;
    std::printf("%s\n", file.string().c_str());
    // The keys and the economy are printed before the record is decoded, so a broken record still
    // leaves them readable above the error.
    for (const engine::PrefEntry& entry : store.Entries()) {
        std::printf("%-48s %s\n", entry.key.c_str(), ValueText(entry).c_str());
    }
    PrintEconomy(store);
    if (!store.HasKey(kRecordKey)) {
        std::printf("\n%s: no layout record saved\n", kRecordKey);
        return 0;
    }
    const persistence::RecordResult record = persistence::DecodeRecordText(store.GetString(kRecordKey));
    if (!record.ok()) return Failed(std::string(kRecordKey) + " is broken: " + record.error().ToString());
    std::printf("\n%s:\n%s", kRecordKey, RecordToJsonText(record.value()).c_str());
    return 0;
}

int Decode(const std::string& path) {
    std::string content, error;
    if (!ReadFile(path, content, error)) return Failed(error);
    // The first byte is enough to tell the two forms apart, as Base64 text has no zero byte. The
    // raw stream is passed on untrimmed, because a byte that looks like a blank is data there. An
    // empty file is treated as text.
    const bool rawStream = !content.empty() && content[0] == '\0';  // a stream opens with header record 0
    const persistence::RecordResult record =
        rawStream ? persistence::DecodeRecordStream(reinterpret_cast<const uint8_t*>(content.data()), content.size())
                  : persistence::DecodeRecordText(Trimmed(content));
    if (!record.ok()) return Failed(path + ": " + record.error().ToString());
    std::fputs(RecordToJsonText(record.value()).c_str(), stdout);
    return 0;
}

int Encode(const std::string& path) {
    std::string content, error;
    if (!ReadFile(path, content, error)) return Failed(error);
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
    // reported with the file's name.
    const nlohmann::json json = nlohmann::json::parse(content, nullptr, false);
    if (json.is_discarded()) return Failed(path + ": not valid JSON");
    persistence::NewPlayerData record;
    if (!RecordFromJson(json, record, error)) return Failed(path + ": " + error);
    std::printf("%s\n", persistence::EncodeRecordText(record).c_str());
    return 0;
}

int Record(const Args& args) {
    // `record decode --help` also has two words, so without the WantsHelp test it would try to
    // open a file named "--help".
    if (args.size() == 2 && args[0] == "decode" && !WantsHelp(args)) return Decode(args[1]);
    if (args.size() == 2 && args[0] == "encode" && !WantsHelp(args)) return Encode(args[1]);
    const bool help = WantsHelp(args);
    const char* usage = !args.empty() && args[0] == "decode"   ? kDecodeUsage
                        : !args.empty() && args[0] == "encode" ? kEncodeUsage
                                                               : kSaveUsage;
    // Asked-for help goes to standard output with 0; a wrong call gets the same text through
    // Usage. An unknown or absent word after `record` gets the general text.
    if (help) {
        std::fputs(usage, stdout);
        return 0;
    }
    return Usage(usage);
}

}  // namespace

int RunSaveTool(const Args& args) {
    if (args.empty()) return Usage(kSaveUsage);
    const Args rest(args.begin() + 1, args.end());
    if (args[0] == "show") {
        if (WantsHelp(rest)) {
            std::fputs(kShowUsage, stdout);
            return 0;
        }
        return Show(rest);
    }
    // Record answers help itself, because its text depends on whether decode or encode follows.
    if (args[0] == "record") return Record(rest);
    if (const BackupCommand* command = FindBackupCommand(args[0])) {
        // Help is caught here for the whole command table, so the commands' own parsing does not
        // look for it.
        if (WantsHelp(rest)) {
            std::fputs(command->usage, stdout);
            return 0;
        }
        return command->run(rest);
    }
    if (args[0] == "--help" || args[0] == "-h") {
        std::fputs(kSaveUsage, stdout);
        return 0;
    }
    std::fprintf(stderr, "voltmere save: unknown command \"%s\"\n", args[0].c_str());
    return Usage(kSaveUsage);
}

}  // namespace app
