// voltmere save: show reads the store without changing it; record decode/encode and their errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <sqlite3.h>

#include "app/cli/Commands.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "game/persistence/RecordCodec.h"
#include "game/persistence/SaveBackups.h"
#include "game/persistence/SaveValues.h"
#include "game/persistence/StoreText.h"
#include "platform/os/FolderLock.h"
#include "platform/os/ManualClock.h"

namespace {

namespace fs = std::filesystem;

// The members are public because captureless lambdas in the test bodies call them through a
// SaveToolTest reference. With protected members that access would not compile, since a derived
// test class may reach them only through its own type. Each test gets its own folder, fills it
// with one of the Make helpers, and drives the tool through Run.
class SaveToolTest : public testing::Test {
public:
    void SetUp() override {
        // The process id and the test name together keep parallel test processes, and tests within
        // one process, out of each other's folders.
        dir = fs::temp_directory_path() /
              ("voltmere-savetool-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and its process id can come round again, so
        // leftovers are cleared before the folder is made.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Removal needs write permission on the folder, so a test that takes it away has to give it
    // back before it ends.
    void TearDown() override { fs::remove_all(dir); }

    // Writes a store of four keys, with the given text as newData whether or not it decodes, so a
    // broken record can be planted. A failed ASSERT here leaves this helper but not the test that
    // called it.
    void MakeStore(const std::string& record) {
        engine::PreferenceStore store(std::make_unique<engine::SqlitePrefsBackend>(dir / engine::kPrefsFileName));
        std::string error;
        ASSERT_TRUE(store.Open(error)) << error;
        os::ManualClock clock;
        persistence::SaveValues values(store, clock);
        values.SaveDouble("Money", 1234.5);
        values.SaveInt("prestidge", 2);
        values.SaveFloat("MoneyCoef", 1.5f);
        store.SetString("newData", record);
        ASSERT_TRUE(store.Save(error)) << error;
    }

    void MakeGoodStore() { MakeStore(persistence::EncodeRecordText(persistence::NewPlayerData::Fresh())); }
    // Runs raw SQL on the store file, past the game's own storage code. sqlite3_open creates a
    // missing file, which is how MakeForeign gets its database in an empty folder.
    void Sqlite(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / engine::kPrefsFileName).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
    // Needs a folder without a store: the result is a sound SQLite file that holds a notes table
    // and no preferences.
    void MakeForeign() { Sqlite("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hello')"); }
    // A store whose last save is still in the write-ahead log beside it: a copy of the files
    // taken while a second connection holds the log open.
    void MakeStoreWithWal() {
        // Builds the state in three steps: write one more row with checkpoints off, copy the files
        // while the connection is open, then put the copy in place of the folder. The order
        // matters, because closing the last connection moves the log into the database and deletes
        // it.
        MakeGoodStore();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / engine::kPrefsFileName).c_str(), &db), SQLITE_OK);
        // With automatic checkpoints off, the LateKey row stays in the log. A reader that looks at
        // prefs.db alone would miss it, and that is what the "WAL beside" case detects.
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; INSERT INTO prefs VALUES ('LateKey', 0, 7)", nullptr, nullptr,
                     nullptr);
        // The copy goes to a sibling of the folder, not inside it, so it survives the removal of
        // the folder, and the rename stays within one parent directory.
        const fs::path saved = dir.string() + "-saved";
        fs::remove_all(saved);
        fs::create_directories(saved);
        // The shared-memory index is left behind: SQLite can rebuild it from the log, so these two
        // files hold the whole store.
        for (const char* f : {"prefs.db", "prefs.db-wal"}) fs::copy_file(dir / f, saved / f);
        sqlite3_close(db);
        fs::remove_all(dir);
        fs::rename(saved, dir);
        ASSERT_TRUE(fs::exists(dir / "prefs.db-wal"));
    }
    // Takes the first 64 characters that sha256sum prints, which are the hex digest; the file name
    // follows them. The array has 65 zeroed bytes, so the text is terminated. The command prints
    // no digest for a folder, which therefore comes back as "unreadable".
    static std::string Sha256(const fs::path& file) {
        const std::string command = "sha256sum '" + file.string() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        char digest[65] = {};
        const bool read = pipe && std::fread(digest, 1, 64, pipe) == 64;
        if (pipe) pclose(pipe);
        return read ? digest : "unreadable";
    }
    // Every file of the folder with its mode and sha256, and the folder's own mode.
    std::map<std::string, std::string> Fingerprint() const {
        std::map<std::string, std::string> files;
        // The folder's own mode is filed under ".", a key that cannot clash with an entry because
        // directory_iterator skips the dot names. Added, removed or renamed files change the map's
        // keys, and the map's sorting makes the listing order irrelevant.
        files["."] = std::to_string(int(fs::status(dir).permissions()));
        for (const auto& entry : fs::directory_iterator(dir)) {
            files[entry.path().filename().string()] =
                std::to_string(int(entry.status().permissions())) + " " + Sha256(entry.path());
        }
        return files;
    }

    // The stream is a temporary, closed at the end of its statement, so the content is written out
    // before the path is returned. Calls can therefore sit inside a table of cases or an argument
    // list. An existing file of the same name is overwritten.
    std::string Write(const std::string& name, const std::string& content) {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // A file of `bytes` zeros that takes no room on the disk.
    std::string Sparse(const std::string& name, uintmax_t bytes) {
        // Growing an empty file fills it with zeros. The huge.txt case asks for 17 << 20, or
        // 17,825,792 bytes, which is over 16 MB whether a megabyte is counted as 1,000,000 or
        // 1,048,576 bytes.
        const std::string path = Write(name, "");
        fs::resize_file(path, bytes);
        return path;
    }

    // A store text whose record, checksum and all, is sound but names `building`.
    static std::string UnplayableStore(persistence::BuildingSerializable building) {
        // Both layers go through the real encoders, so a refusal has to come from looking at the
        // building itself. The braces give kind, lifetime, x and y: {4, 1, -61, 0} is kind 4 on
        // tile (-61, 0).
        persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
        record.buildingsSerializable = {building};
        return persistence::EncodeStoreText({{"marker", 7}, {"newData", persistence::EncodeRecordText(record)}});
    }

    // A file that cannot be opened gives an empty string, not an error.
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Calls the tool inside the test process, so a lock taken by a test and one tried by the tool
    // belong to the same process id. The arguments start after "voltmere save". Both captures must
    // be ended before the next call can start new ones, and out and err are replaced on each call.
    int Run(const app::Args& args, std::string& out, std::string& err) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = app::RunSaveTool(args);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return code;
    }

    fs::path dir;
};

TEST_F(SaveToolTest, ShowPrintsEveryKeyAndTheRecordAndChangesNothing) {
    persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
    // The fields are kind, lifetime, x and y, in the order the JSON line below shows them. The
    // negative x and the fractional lifetime check that sign and decimals survive the printing.
    record.buildingsSerializable.push_back({4, 99.5, -1, 2});
    MakeStore(persistence::EncodeRecordText(record));
    const std::string before = Slurp(dir / engine::kPrefsFileName);
    std::string out, err;
    ASSERT_EQ(Run({"show", "--data-dir", dir.string()}, out, err), 0) << err;
    EXPECT_NE(out.find("Money"), std::string::npos);
    // The quotes matter: SaveDouble keeps Money as text, so it is shown as a string, while
    // prestidge and MoneyCoef appear with their int and float types.
    EXPECT_NE(out.find("\"1234.5\""), std::string::npos) << out.substr(0, 400);
    EXPECT_NE(out.find("int    2"), std::string::npos);
    EXPECT_NE(out.find("float  1.5"), std::string::npos);
    EXPECT_NE(out.find("{\"buildingType\":4,\"lifetime\":99.5,\"x\":-1,\"y\":2}"), std::string::npos);
    EXPECT_EQ(Slurp(dir / engine::kPrefsFileName), before);
}

TEST_F(SaveToolTest, ShowSaysWhatIsBrokenInARecord) {
    MakeStore("AAEAAAD/////AQAAAAAAAAAM");  // a header, then a truncated library record
    std::string out, err;
    // The store itself opens and lists; the exit code is 1 because of the record inside it.
    EXPECT_EQ(Run({"show", "--data-dir", dir.string()}, out, err), 1);
    EXPECT_NE(err.find("newData is broken: record stream: stream truncated"), std::string::npos) << err;
    // The 24 base64 characters carry no padding and so make 18 bytes. The offset in the message is
    // the end of the data, where the next read found nothing.
    EXPECT_NE(err.find("at byte 18"), std::string::npos) << err;
}

// What `show` reads stays as it was to the byte: every file of the folder, the folder's listing
// and the modes. A store it cannot show is refused with what is wrong; it never repairs one.
TEST_F(SaveToolTest, ShowChangesNoByteOfAnyStore) {
    struct Case {
        const char* name;
        void (*make)(SaveToolTest& t);
        int code;
        const char* says;  // in stdout on success, stderr on failure
    };
    // Each case builds a folder state, then names the exit code and a phrase to look for. A
    // zero-length file counts as an empty store and succeeds, while garbage and another program's
    // database fail. The last two cases take write permission away from the file or the folder, so
    // a reader that needs to write there would fail.
    const Case cases[] = {
        {"empty file", [](SaveToolTest& t) { t.Write("prefs.db", ""); }, 0, "empty"},
        {"garbage", [](SaveToolTest& t) { t.Write("prefs.db", std::string(5000, 'x')); }, 1,
         "not a preference database"},
        {"foreign database", [](SaveToolTest& t) { t.MakeForeign(); }, 1, "another program"},
        {"rollback journal", [](SaveToolTest& t) { t.MakeGoodStore(), t.Sqlite("PRAGMA journal_mode=DELETE"); }, 0,
         "Money"},
        {"WAL beside", [](SaveToolTest& t) { t.MakeStoreWithWal(); }, 0, "LateKey"},
        {"read-only file",
         [](SaveToolTest& t) {
             // The store is built first and locked down afterwards, since building it needs the
             // permission that is then removed.
             t.MakeGoodStore();
             fs::permissions(t.dir / "prefs.db", fs::perms::owner_read | fs::perms::group_read);
         },
         0, "Money"},
        {"read-only folder",
         [](SaveToolTest& t) {
             t.MakeGoodStore();
             // Read and execute let the owner list the folder and open its files, but not create
             // any, so SQLite's side files cannot be made here.
             fs::permissions(t.dir, fs::perms::owner_read | fs::perms::owner_exec);
         },
         0, "Money"},
    };
    for (const Case& c : cases) {
        // The folder must be writable before its contents can be removed, whatever mode it was
        // left in.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(*this);
        // Taken after make, so the modes that the case sets are part of what must stay the same.
        const auto before = Fingerprint();
        std::string out, err;
        EXPECT_EQ(Run({"show", "--data-dir", dir.string()}, out, err), c.code) << c.name << ": " << err;
        EXPECT_NE((c.code == 0 ? out : err).find(c.says), std::string::npos) << c.name << ": " << out << err;
        EXPECT_EQ(Fingerprint(), before) << c.name;
        // Export reads the same way.
        Run({"export", "--data-dir", dir.string()}, out, err);
        // The exit code of export is left unchecked, as some of these stores cannot be exported;
        // what counts here is that the attempt leaves no trace.
        EXPECT_EQ(Fingerprint(), before) << c.name << " (export)";
        // Gives write permission back after the last case too, so that TearDown can remove the
        // folder.
        fs::permissions(dir, fs::perms::owner_all);
    }
}

TEST_F(SaveToolTest, FoldersWhereFilesBelongAreNamedSo) {
    fs::create_directories(dir / "prefs.db");
    std::string out, err;
    EXPECT_EQ(Run({"show", "--data-dir", dir.string()}, out, err), 1);
    EXPECT_NE(err.find("is a folder, not a preference store"), std::string::npos) << err;
    EXPECT_EQ(Run({"record", "decode", dir.string()}, out, err), 1);
    EXPECT_NE(err.find("is a folder, not a file"), std::string::npos) << err;
}

TEST_F(SaveToolTest, ShowWithoutASaveCreatesNothing) {
    std::string out, err;
    EXPECT_EQ(Run({"show", "--data-dir", (dir / "none").string()}, out, err), 1);
    EXPECT_NE(err.find("no saved game"), std::string::npos) << err;
    // The data folder does not exist at all here, and asking to show it must not bring a store
    // into being.
    EXPECT_FALSE(fs::exists(dir / "none" / engine::kPrefsFileName));
}

TEST_F(SaveToolTest, RecordDecodeAndEncodeAreInverse) {
    persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
    // These values sit at edges: 33 is the highest building kind, and 0.1 has no exact binary
    // form, so its printed digits must read back to the same double. The reset grid below must
    // come out as null and go back in as absent.
    record.buildingsSerializable.push_back({33, 0.1, 59, -60});
    record.unlockedTechs.resize(27);
    record.obstaclesPositions.reset();
    const std::string text = persistence::EncodeRecordText(record);
    std::string json, err;
    // Decode has to accept the newline after the text, because encode ends its own output with
    // one. That lets the output of either command be fed to the other.
    ASSERT_EQ(Run({"record", "decode", Write("r.txt", text + "\n")}, json, err), 0) << err;
    EXPECT_NE(json.find("\"obstaclesPositions\": null"), std::string::npos) << json;
    std::string encoded;
    ASSERT_EQ(Run({"record", "encode", Write("r.json", json)}, encoded, err), 0) << err;
    EXPECT_EQ(encoded, text + "\n");
    // A raw stream decodes as well.
    const std::vector<uint8_t> raw = persistence::EncodeRecordStream(record);
    std::string fromRaw;
    ASSERT_EQ(Run({"record", "decode", Write("r.bin", std::string(raw.begin(), raw.end()))}, fromRaw, err), 0) << err;
    // The same command takes base64 text and raw bytes without being told which, and must give
    // identical JSON for both.
    EXPECT_EQ(fromRaw, json);
}

// Every integer outside a field's 32-bit range is refused with the field's name, never wrapped.
TEST_F(SaveToolTest, EncodeRefusesIntegersOutsideTheFieldsRange) {
    // The values are the limits of unsigned and signed 64-bit and unsigned 32-bit integers or one
    // step past them, then the first value on each side outside the signed 32-bit range. Cut to 32
    // bits, 4294967295 would turn into -1, and -9223372036854775808 into a harmless-looking 0.
    const char* numbers[] = {"18446744073709551615", "9223372036854775808", "4294967295", "2147483648",
                             "-2147483649", "-9223372036854775808"};
    for (const char* field : {"buildingType", "x", "y"}) {
        for (const char* n : numbers) {
            std::string building = R"({"buildingType":0,"lifetime":1,"x":0,"y":0})";
            const std::string key = std::string("\"") + field + "\":0";
            // Swaps the zero of one field for the number under test: for x and 4294967295, "x":0
            // becomes "x":4294967295. The other fields stay valid, so the error can name just the
            // one.
            building.replace(building.find(key), key.size(), std::string("\"") + field + "\":" + n);
            const std::string json = R"({"buildingsSerializable":[)" + building +
                                     R"(],"unlockedTechs":[],"unlockedAreas":[],"obstaclesPositions":null})";
            std::string out, err;
            EXPECT_EQ(Run({"record", "encode", Write("range.json", json)}, out, err), 1) << field << " " << n;
            EXPECT_NE(err.find(std::string("buildingsSerializable[0].") + field + " is not a 32-bit integer"),
                      std::string::npos)
                << err;
        }
    }
}

TEST_F(SaveToolTest, BadInputGetsAMessageAndAnError) {
    struct Case {
        app::Args args;
        int code;
        const char* says;
    };
    // Exit code 1 means the command was understood but its input was bad, and 2 means the command
    // line itself was wrong. Zm9v! has five characters, which cannot be base64. Leaving out
    // obstaclesPositions is an error although null is accepted for it, so absent and null are kept
    // apart.
    const Case cases[] = {
        {{"record", "decode", Write("bad.txt", "Zm9v!")}, 1, "not a multiple of 4"},
        {{"record", "decode", (dir / "missing").string()}, 1, "cannot be read"},
        {{"record", "encode", Write("bad.json", "{")}, 1, "not valid JSON"},
        {{"record", "encode", Write("short.json", R"({"buildingsSerializable":[],"unlockedTechs":[],"unlockedAreas":[]})")},
         1, "no \"obstaclesPositions\""},
        {{"record", "encode", Write("type.json", R"({"buildingsSerializable":[{"buildingType":1.5,"lifetime":1,"x":0,"y":0}],"unlockedTechs":[],"unlockedAreas":[],"obstaclesPositions":null})")},
         1, "buildingsSerializable[0].buildingType is not a 32-bit integer"},
        {{"record", "encode", Write("grid.json", R"({"buildingsSerializable":[],"unlockedTechs":[],"unlockedAreas":[],"obstaclesPositions":[[1]]})")},
         1, "120 rows"},
        {{"record"}, 2, "usage"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"show", "--verbose"}, 2, "usage"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(Run(c.args, out, err), c.code) << c.args[0];
        EXPECT_NE(err.find(c.says), std::string::npos) << "expected \"" << c.says << "\" in \"" << err << "\"";
    }
    std::string out, err;
    // Asking for help wins over the missing FILE: it exits with 0 and prints to stdout, whereas a
    // usage error prints to stderr.
    EXPECT_EQ(Run({"record", "decode", "--help"}, out, err), 0);
    EXPECT_NE(out.find("usage: voltmere save record decode FILE"), std::string::npos);
    EXPECT_EQ(Run({"show", "--help"}, out, err), 0);
    EXPECT_NE(out.find("never changed"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(SaveToolTest, ExportThenImportBringsTheStoreBackAndKeepsTheReplacedSave) {
    MakeStore(persistence::EncodeRecordText(persistence::NewPlayerData::Fresh()));
    std::string exported, out, err;
    ASSERT_EQ(Run({"export", "--data-dir", dir.string()}, exported, err), 0) << err;
    ASSERT_EQ(Run({"export", (dir / "save.txt").string(), "--data-dir", dir.string()}, out, err), 0) << err;
    // The file and stdout forms of export must agree byte for byte.
    EXPECT_TRUE(Slurp(dir / "save.txt") == exported);
    // rfind with position 0 tests for a prefix. The four entries are the ones MakeStore writes.
    EXPECT_EQ(exported.rfind("voltmere-store 1\nentries 4\n", 0), 0u) << exported.substr(0, 80);
    {
        // The inner scope closes this store before the tool opens the same file.
        engine::PreferenceStore store(std::make_unique<engine::SqlitePrefsBackend>(dir / engine::kPrefsFileName));
        ASSERT_TRUE(store.Open(err)) << err;
        store.SetInt("prestidge", 9);
        // A key that the exported text lacks: the import must remove it, so merging the file into
        // the store would fail the comparison with exported below.
        store.SetInt("later", 1);
        ASSERT_TRUE(store.Save(err)) << err;
    }
    std::string changed;
    ASSERT_EQ(Run({"export", "--data-dir", dir.string()}, changed, err), 0) << err;
    // Saved by an editor that puts a byte-order mark in front: the same save.
    const std::string marked = Write("marked.txt", "\xEF\xBB\xBF" + exported);
    ASSERT_EQ(Run({"import", marked, "--data-dir", dir.string()}, out, err), 0) << err;
    EXPECT_NE(out.find("the save it replaced is backup 1"), std::string::npos) << out;
    std::string now;
    ASSERT_EQ(Run({"export", "--data-dir", dir.string()}, now, err), 0) << err;
    EXPECT_TRUE(now == exported);
    // The replaced save is backup 1; restoring it brings it back, and the import becomes backup 1.
    ASSERT_EQ(Run({"backups", "--data-dir", dir.string()}, out, err), 0) << err;
    EXPECT_EQ(out.rfind(" 1  ", 0), 0u) << out;
    // Backup 1 has to be read before the current save is backed up, because that new backup takes
    // number 1 and pushes the restored one to 2.
    ASSERT_EQ(Run({"restore", "1", "--data-dir", dir.string()}, out, err), 0) << err;
    ASSERT_EQ(Run({"export", "--data-dir", dir.string()}, now, err), 0) << err;
    EXPECT_TRUE(now == changed);
    ASSERT_EQ(Run({"backups", "--data-dir", dir.string()}, out, err), 0) << err;
    // The leading newline puts the 2 at the start of a later row, which shows that the restore
    // added a backup and kept the one it restored.
    EXPECT_NE(out.find("\n 2  "), std::string::npos) << out;
}

// A game holding the folder keeps its own copy of the store and saves it again: the tools that
// replace the store refuse and say which process has it; the ones that read go on working.
TEST_F(SaveToolTest, WhileAGameHoldsTheFolderTheSaveIsReadButNeverReplaced) {
    MakeGoodStore();
    std::string exported, out, err;
    ASSERT_EQ(Run({"export", (dir / "save.txt").string(), "--data-dir", dir.string()}, out, err), 0) << err;
    // Importing the save over itself changes no entry but leaves a backup, so that restore 1
    // further down is refused for the lock and not for want of a backup.
    ASSERT_EQ(Run({"import", (dir / "save.txt").string(), "--data-dir", dir.string()}, out, err), 0) << err;
    ASSERT_EQ(Run({"export", "--data-dir", dir.string()}, exported, err), 0) << err;
    std::string backups;
    ASSERT_EQ(Run({"backups", "--data-dir", dir.string()}, backups, err), 0) << err;

    // The test process plays the game. Since Run works in the same process, the lock must also
    // hold against a second taker there, and the id in the message is the test's own.
    os::FolderHold game = os::FolderLock::Take(dir);
    ASSERT_TRUE(game.lock) << game.error;
    // Taken with the lock already held, so anything the lock keeps in the folder belongs to the
    // starting state.
    const auto before = Fingerprint();
    const std::string holder = "in use by another copy of the game (process " + std::to_string(::getpid()) +
                               "): close the game first; nothing was changed";
    for (const app::Args& args : {app::Args{"import", (dir / "save.txt").string(), "--data-dir", dir.string()},
                                  app::Args{"restore", "1", "--data-dir", dir.string()}}) {
        EXPECT_EQ(Run(args, out, err), 1) << args[0];
        EXPECT_NE(err.find(holder), std::string::npos) << args[0] << ": " << err;
    }
    EXPECT_EQ(Fingerprint(), before);
    std::string now;
    EXPECT_EQ(Run({"backups", "--data-dir", dir.string()}, now, err), 0) << err;
    EXPECT_EQ(now, backups);
    EXPECT_EQ(Run({"export", "--data-dir", dir.string()}, now, err), 0) << err;
    EXPECT_TRUE(now == exported);
    EXPECT_EQ(Run({"show", "--data-dir", dir.string()}, out, err), 0) << err;
    EXPECT_EQ(Fingerprint(), before);

    game.lock.reset();  // the game has ended
    // The same restore that was refused now succeeds, so the lock was the one thing in its way.
    EXPECT_EQ(Run({"restore", "1", "--data-dir", dir.string()}, out, err), 0) << err;
}

TEST_F(SaveToolTest, ABadImportOrRestoreChangesNothingAndSaysWhy) {
    MakeStore(persistence::EncodeRecordText(persistence::NewPlayerData::Fresh()));
    std::string good, err;
    ASSERT_EQ(Run({"export", "--data-dir", dir.string()}, good, err), 0) << err;
    const std::string before = Slurp(dir / engine::kPrefsFileName);
    struct Case {
        app::Args args;
        int code;
        const char* says;
    };
    const std::string d = dir.string();
    // All the files are written while this table is built, before the first command runs. A
    // closing line like the one in sum.txt is 15 characters with its newline, so cutting 12 from
    // the good text leaves "crc" of it, which is reported as truncated and not as a wrong
    // checksum.
    const Case cases[] = {
        {{"import", Write("empty.txt", ""), "--data-dir", d}, 1, "the text is empty; nothing was changed"},
        {{"import", Write("v2.txt", "voltmere-store 2\n"), "--data-dir", d}, 1, "version 2"},
        {{"import", Write("cut.txt", good.substr(0, good.size() - 12)), "--data-dir", d}, 1, "truncated"},
        {{"import", Write("sum.txt", "voltmere-store 1\nentries 0\ncrc32 00000000\n"), "--data-dir", d}, 1, "checksum mismatch"},
        {{"import", (dir / "missing.txt").string(), "--data-dir", d}, 1, "cannot be read"},
        {{"import", Write("kind99.txt", UnplayableStore({99, 1, 2, 2})), "--data-dir", d}, 1,
         "cannot be played: building 1 of 1 is of kind 99; the kinds are 0 to 33; nothing was changed"},
        {{"import", Write("offmap.txt", UnplayableStore({4, 1, -61, 0})), "--data-dir", d}, 1,
         "stands on tile (-61, 0), off the map"},
        {{"import", Sparse("huge.txt", 17 << 20), "--data-dir", d}, 1,
         "huge.txt: the text is over 16 MB, more than any save; nothing was changed"},
        {{"import", d, "--data-dir", d}, 1, "is a folder, not a file"},
        {{"restore", "3", "--data-dir", d}, 1, "there are no backups"},
        {{"restore", "x", "--data-dir", d}, 2, "N must be a backup number"},
        {{"restore", "-1", "--data-dir", d}, 2, "N must be a backup number, 1 for the newest"},
        {{"restore", "0", "--data-dir", d}, 2, "not \"0\""},
        {{"restore", "--data-dir", d}, 2, "usage: voltmere save restore N"},
        {{"import", "--data-dir", d}, 2, "usage: voltmere save import FILE"},
        {{"export", "a", "b", "--data-dir", d}, 2, "usage: voltmere save export"},
        {{"backups", "--all"}, 2, "usage: voltmere save backups"},
    };
    for (const Case& c : cases) {
        std::string out, error;
        EXPECT_EQ(Run(c.args, out, error), c.code) << c.args[1];
        EXPECT_NE(error.find(c.says), std::string::npos) << "expected \"" << c.says << "\" in \"" << error << "\"";
        EXPECT_EQ(Slurp(dir / engine::kPrefsFileName), before) << c.args[1];
        // Picks the cases with N given as x, -1 or 0. Restore 3 is well formed and fails with 1
        // for want of backups, and the case without N has "--data-dir" in second place and does
        // get the usage.
        if (c.args[0] == "restore" && c.code == 2 && c.args[1] != "--data-dir") {
            EXPECT_EQ(error.find("usage:"), std::string::npos) << "a bad number is named, not answered with the usage: " << error;
        }
    }
    // A backup is taken only when the store is about to be replaced, so a row of refused commands
    // must not even create the folder.
    EXPECT_FALSE(fs::exists(dir / "backups"));
    std::string out;
    EXPECT_EQ(Run({"import", "--help"}, out, err), 0);
    EXPECT_NE(out.find("a bad file changes nothing"), std::string::npos) << out;
}

// A backup written by a version whose layout this one cannot play (or damaged so) is refused
// as an import of it would be.
TEST_F(SaveToolTest, ABackupTheGameCannotPlayIsNotRestored) {
    MakeGoodStore();
    os::ManualClock clock;
    std::vector<engine::PrefEntry> entries;
    std::string err;
    // Decoding checks the text and its checksum, not whether the game can play the record, so the
    // unplayable save passes here. Taking the backup directly then skips the check that the tool
    // makes.
    ASSERT_TRUE(persistence::DecodeStoreText(UnplayableStore({99, 1, 2, 2}), entries, err)) << err;
    ASSERT_TRUE(persistence::SaveBackups(dir, clock).Take(entries).ok);
    const std::string before = Slurp(dir / engine::kPrefsFileName);
    std::string out;
    EXPECT_EQ(Run({"restore", "1", "--data-dir", dir.string()}, out, err), 1);
    EXPECT_NE(err.find("cannot be played: building 1 of 1 is of kind 99"), std::string::npos) << err;
    EXPECT_EQ(Slurp(dir / engine::kPrefsFileName), before);
    ASSERT_EQ(Run({"backups", "--data-dir", dir.string()}, out, err), 0) << err;
    // One row in the list means the refusal came before the current save was backed up.
    EXPECT_EQ(out.find(" 2  "), std::string::npos) << "no backup of the save was taken: " << out;
}

// A store the tools cannot read is no obstacle to the way back: restore and import move it aside
// whole (it cannot become a backup) and write over an empty one; a bad file still changes nothing.
TEST_F(SaveToolTest, RestoreAndImportWorkOverADamagedStoreAndKeepIt) {
    MakeGoodStore();
    std::string good, out, err;
    ASSERT_EQ(Run({"export", (dir / "good.txt").string(), "--data-dir", dir.string()}, out, err), 0) << err;
    good = Slurp(dir / "good.txt");
    const std::string d = dir.string();
    const fs::path store = dir / engine::kPrefsFileName;
    struct Damage {
        const char* what;
        void (*apply)(const fs::path& store);
    };
    // Garbage leaves nothing of the database, while the cut keeps its beginning and loses the
    // second half, so the file still starts like a store.
    const Damage damages[] = {
        {"garbage", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(5000, 'x'); }},
        {"cut", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
    };
    for (const Damage& damage : damages) {
        for (const char* command : {"import", "restore"}) {
            SCOPED_TRACE(std::string(damage.what) + " " + command);
            for (const auto& entry : fs::directory_iterator(dir)) {
                // good.txt is kept because each round imports it; backups and set-aside stores of
                // the previous round go, so backup 1 means the same thing every time.
                if (entry.path().filename() != "good.txt") fs::remove_all(entry.path());
            }
            MakeGoodStore();
            // The import backs up the store that MakeGoodStore has just written. Its entries equal
            // those in good.txt, so import and restore must both end at the same export.
            ASSERT_EQ(Run({"import", (dir / "good.txt").string(), "--data-dir", d}, out, err), 0) << err;  // backup 1
            damage.apply(store);
            // Read after the damage and before any command, as the yardstick for the refused
            // import and for the copy set aside.
            const std::string damaged = Slurp(store);
            // A broken file is refused before anything is touched.
            EXPECT_EQ(Run({"import", Write("cut.txt", good.substr(0, good.size() - 12)), "--data-dir", d}, out, err), 1);
            EXPECT_EQ(Slurp(store), damaged);

            const app::Args args = std::string(command) == "import" ? app::Args{"import", (dir / "good.txt").string(), "--data-dir", d}
                                                                     : app::Args{"restore", "1", "--data-dir", d};
            ASSERT_EQ(Run(args, out, err), 0) << err;
            EXPECT_NE(out.find("the damaged save was kept, unchanged, as " + store.string() + ".damaged-"), std::string::npos) << out;
            // The name the tool gives; the store's journal files lie beside it under that name too.
            const std::string said = "kept, unchanged, as ";
            // The path runs from the end of this phrase to the end of the line, so the test
            // follows the name the user is told and need not know how the suffix is formed.
            const size_t name = out.find(said) + said.size();
            const std::string kept = Slurp(out.substr(name, out.find('\n', name) - name));
            EXPECT_TRUE(kept == damaged) << "the damaged store is not kept as it was";
            std::string now;
            ASSERT_EQ(Run({"export", "--data-dir", d}, now, err), 0) << err;
            // Ends the round by showing that the store is readable again and holds exactly the
            // good save.
            EXPECT_TRUE(now == good);
        }
    }
}

}  // namespace
