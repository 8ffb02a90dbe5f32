/*
 * Gives the cloud tests a database, a server and a client that they can put together as needed.
 * TestDatabase::Fresh yields the URL of an empty database, and InProcessServer or ServerProcess
 * serves it on a loopback port chosen by the system. Api sends requests to that port and turns
 * each response into an Answer. StoreText and MarkOf form a pair: a number packed into an upload
 * can be read back from whatever copy the server returns. The database has to outlive the server
 * that uses it, because its destructor removes the folder.
 */
#include "CloudTestKit.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/server/Binding.h"
#include "app/server/SqlConnection.h"
#include "app/server/StaticSite.h"
#include "game/persistence/StoreText.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the server
// process inherits the environment of the tests.
extern char** environ;

namespace cloudtest {

namespace {

// The test on another account's copy searches raw answers for this same text, so change both
// together.
constexpr const char* kMarkKey = "cloudTestMark";

}  // namespace

// The mark is stored as int32_t because MarkOf reads it with std::get<int32_t>, which throws for
// any other type.
std::string StoreText(int mark, size_t padding) {
    return persistence::EncodeStoreText({{kMarkKey, int32_t(mark)}, {"padding", std::string(padding, 'p')}});
}

// Decodes the whole text before looking for the mark, so a damaged store gives -1 just like one
// without a mark.
int MarkOf(const std::string& store) {
    std::vector<engine::PrefEntry> entries;
    std::string error;
    if (!persistence::DecodeReplacementStore(store, entries, error)) return -1;
    for (const auto& e : entries) {
        if (e.key == kMarkKey) return std::get<int32_t>(e.value);
    }
    return -1;
}

std::string UploadBody(const std::string& store, std::optional<int64_t> base, int prestiges) {
    // A missing base is written as an explicit null, since the server refuses a body without the
    // field. The fixed money value is compared with the server's answer in the tests.
    return json{{"store", store}, {"base", base ? json(*base) : json(nullptr)}, {"playTime", 12.5},
                {"money", 1234.5}, {"prestiges", prestiges}}
        .dump();
}

std::optional<TestDatabase> TestDatabase::Fresh(const std::string& kind) {
    TestDatabase db;
    std::string pattern = (std::filesystem::temp_directory_path() / "voltmere-cloud-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer, and pattern
    // holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    db.folder = pattern;
    if (kind == "Sqlite") {
        db.url = "sqlite:" + db.folder + "/cloud.db";
        return db;
    }
    const char* url = std::getenv("VOLTMERE_TEST_POSTGRES");
    if (!url) return std::nullopt;
    db.url = url;
    std::string error;
    auto connection = server::OpenSqlDatabase(db.url, error)->Connect();
    // Empties the database by dropping its public schema with everything in it.
    // VOLTMERE_TEST_POSTGRES must therefore name a database kept for tests alone.
    connection->Run("DROP SCHEMA IF EXISTS public CASCADE");
    connection->Run("CREATE SCHEMA public");
    return db;
}

// The source's folder is explicitly left empty, so that its destructor does not delete the folder
// that now belongs to the new object.
TestDatabase::TestDatabase(TestDatabase&& other) noexcept
    : url(std::move(other.url)), folder(std::exchange(other.folder, std::string())) {}

// Swapping hands the old folder to the other object, whose destructor then removes it.
TestDatabase& TestDatabase::operator=(TestDatabase&& other) noexcept {
    std::swap(url, other.url);
    std::swap(folder, other.folder);
    return *this;
}

TestDatabase::~TestDatabase() {
    if (folder.empty()) return;
    std::error_code ec;
    // The error_code form does not throw on a file system error, which matters inside a
    // destructor.
    std::filesystem::remove_all(folder, ec);
}

int64_t TestDatabase::Count(const std::string& table) const {
    std::string error;
    // Uses a connection of its own, so it counts only what the server has committed.
    auto connection = server::OpenSqlDatabase(url, error)->Connect();
    return server::SqlInt(connection->Run("SELECT COUNT(*) FROM " + table).at(0).at(0));
}

Answer Api::Call(const std::string& method, const std::string& path, const std::string& body,
                 const std::string& token, const httplib::Headers& extra) {
    httplib::Headers headers = extra;
    // Headers may hold a name more than once, so a token given together with an Authorization
    // entry in extra would send both.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result result = method == "GET"    ? client_.Get(path, headers)
                             : method == "POST" ? client_.Post(path, headers, body, "application/json")
                             : method == "PUT"  ? client_.Put(path, headers, body, "application/json")
                                                : client_.Delete(path, headers);
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    answer.raw = result->body;
    answer.retryAfter = result->get_header_value("Retry-After");
    // Parsing with exceptions off turns an empty or non-JSON body, such as that of a 204, into a
    // discarded value; raw still has the text.
    answer.body = json::parse(result->body, nullptr, false);
    return answer;
}

std::string Api::Register() {
    const Answer a = Call("POST", "/v1/devices", "{}");
    // Throws rather than recording a failure, because a test cannot go on without the token.
    if (a.status != 201) throw std::runtime_error("register: " + std::to_string(a.status) + " " + a.raw);
    return a.body["token"].get<std::string>();
}

int64_t Api::Upload(const std::string& token, int mark, std::optional<int64_t> base) {
    const Answer a = Call("PUT", "/v1/save", UploadBody(StoreText(mark), base), token);
    if (a.status != 201) throw std::runtime_error("upload: " + std::to_string(a.status) + " " + a.raw);
    return a.body["id"].get<int64_t>();
}

InProcessServer::InProcessServer(const std::string& dbUrl, const std::string& site) {
    std::string error;
    // The routes refer to the store and the listening thread uses both, so they are built in this
    // order and the thread starts last. The clock is read anew on each call; now_ is atomic
    // because the test moves it while server threads read it.
    store_ = std::make_unique<server::CloudStore>(server::OpenSqlDatabase(dbUrl, error));
    routes_ = std::make_unique<server::CloudRoutes>(*store_, [this] { return now_.load(); });
    routes_->AddTo(http_);
    if (!site.empty()) server::ServeSite(http_, site);
    // Port 0 lets the system pick a free port, so tests can run side by side.
    port_ = server::Bind(http_, "127.0.0.1", 0);
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::yield();
}

// Stopping makes the listening call return, so the join can finish. Both happen before any member
// is destroyed, so no request can reach a store or routes that are gone.
InProcessServer::~InProcessServer() {
    http_.stop();
    thread_.join();
}

// Starts the real program and learns its port from the first line it prints. The constructor
// returns only once that line has arrived, so port() can be used at once.
ServerProcess::ServerProcess(const std::string& dbUrl, const std::vector<std::string>& extra) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string binary = VOLTMERE_BINARY;
    std::vector<std::string> args = {binary, "server", "--listen", "127.0.0.1:0", "--db", dbUrl};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change from here until the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to close its copy of the write end; otherwise a child that dies without
    // printing would leave the read below waiting for ever instead of seeing the end of the pipe.
    close(out[1]);
    std::string line;
    char c;
    while (rc == 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const size_t colon = line.rfind(':');
    if (rc != 0 || !line.starts_with("listening on http") || colon == std::string::npos) {
        throw std::runtime_error("voltmere server did not start: \"" + line + "\"");
    }
    port_ = std::atoi(line.c_str() + colon + 1);
}

void ServerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // Waiting has released the process id, which the system may give to another process. Clearing
    // it keeps the destructor from signalling that one.
    pid_ = -1;
}

ServerProcess::~ServerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace cloudtest
