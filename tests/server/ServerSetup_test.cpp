// Starting `voltmere server`: its command line, HTTPS, and the browser build's site beside the API.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CloudTestKit.h"
#include "app/server/ServerOptions.h"

namespace cloudtest {
namespace {

namespace fs = std::filesystem;

TEST(ServerOptions, ABadCommandLineIsRefusedWithWhatIsWrong) {
    // Each message is the expected beginning of the error, not its whole text. 65536 is one above
    // the highest port, and "80x" checks that digits followed by something else are not taken as
    // 80.
    const std::vector<std::pair<app::Args, std::string>> cases = {
        {{}, "--listen HOST:PORT is needed"},
        {{"--listen"}, "--listen needs a value"},
        {{"--listen", "8080"}, "--listen needs HOST:PORT"},
        {{"--listen", "localhost:65536"}, "--listen needs HOST:PORT"},
        {{"--listen", "localhost:80x"}, "--listen needs HOST:PORT"},
        {{"--listen", ":80"}, "--listen needs HOST:PORT"},
        {{"--listen", "localhost:80", "--cert", "c.pem"}, "--cert and --key go together"},
        {{"--listen", "localhost:80", "--port", "1"}, "unknown option \"--port\""},
        {{"--listen", "localhost:80", "--site", "/nonexistent/site"}, "/nonexistent/site is not a folder"},
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(server::ParseServerOptions(args, error));
        EXPECT_TRUE(error.starts_with(message)) << error;
    }
    std::string error;
    // The brackets that keep an IPv6 address apart from its port are not part of the host. Port 0
    // is accepted, which lets the system choose a free one.
    const auto options = server::ParseServerOptions(
        {"--listen", "[::1]:0", "--db", "postgresql://a@b/c", "--site", "/", "--cert", "c", "--key", "k"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->host, "::1");
    EXPECT_EQ(options->port, 0);
    EXPECT_EQ(options->db, "postgresql://a@b/c");
    EXPECT_EQ(server::ParseServerOptions({"--listen", "127.0.0.1:8080"}, error)->db, "sqlite:voltmere-cloud.db");
}

TEST(ServerOptions, TheProgramExitsWithTwoOnBadArguments) {
    const std::string binary = VOLTMERE_BINARY;
    const auto db = TestDatabase::Fresh("Sqlite");
    for (const std::string args : {"--listen nowhere", "--listen 127.0.0.1:0 --db mysql://x",
                                   "--listen 127.0.0.1:0 --db sqlite:", "--listen 127.0.0.1:0 --site /nonexistent/site"}) {
        // std::system returns a wait status, not the exit code. WIFEXITED comes first so that a
        // program ended by a signal does not pass for one that refused its arguments.
        const int status = std::system((binary + " server " + args + " 2>/dev/null").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
    }
    // Refused before the database is opened: nothing was made in the working folder.
    for (const std::string args : {"--site /nonexistent/site", "--cert /nonexistent.pem --key /nonexistent.key"}) {
        const std::string line = binary + " server --listen 127.0.0.1:0 --db " + db->url + " " + args + " 2>/dev/null";
        EXPECT_EQ(WEXITSTATUS(std::system(line.c_str())), 2) << args;
    }
    EXPECT_FALSE(fs::exists(fs::path(db->folder) / "cloud.db"));
}

class ServerSetup : public testing::Test {
protected:
    void SetUp() override { db_ = std::move(*TestDatabase::Fresh("Sqlite")); }
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = fs::path(db_.folder) / name;
        // Lets a name such as "site/game.js" be written before its folder exists.
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read as soon as the function returns.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    TestDatabase db_;
};

TEST_F(ServerSetup, ACertificateAndKeyServeTheApiOverHttps) {
    const fs::path key = fs::path(db_.folder) / "key.pem", cert = fs::path(db_.folder) / "cert.pem";
    // A self-signed certificate made for this run. -nodes leaves the key without a passphrase, so
    // the server can load it with nobody there to type one.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout " +
                             key.string() + " -out " + cert.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "needs the openssl program";
    ServerProcess server(db_.url, {"--cert", cert.string(), "--key", key.string()});
    httplib::SSLClient client("127.0.0.1", server.port());
    client.enable_server_certificate_verification(false);
    const auto health = client.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    httplib::Client plain("127.0.0.1", server.port());
    plain.set_read_timeout(5);
    const auto refused = plain.Get("/v1/health");
    // How the server turns plain HTTP away is left open: no response at all or an error status
    // will do, but not a 200. The read timeout bounds the wait if it stays silent.
    EXPECT_TRUE(!refused || refused->status != 200) << "plain HTTP answered on the HTTPS port";
}

TEST_F(ServerSetup, TheSiteIsServedWithItsPrecompressedCopies) {
    Write("site/index.html", "<p>Voltmere</p>");
    // The three copies hold different text, so the body alone tells which file was sent. They are
    // not really compressed, which is why the client must not try to unpack them.
    Write("site/game.js", "plain");
    Write("site/game.js.br", "brotli bytes");
    Write("site/game.js.gz", "gzip bytes");
    // Lies just above the site folder, where "/../secret.txt" would lead if the path were
    // followed. "%2e%2e" is the same ".." in URL encoding.
    Write("secret.txt", "outside");
    InProcessServer server(db_.url, (fs::path(db_.folder) / "site").string());
    httplib::Client client("127.0.0.1", server.port());
    client.set_decompress(false);  // see the bytes as sent
    struct Case {
        std::string path, acceptEncoding;
        int status;
        std::string body, contentEncoding;
    };
    // Brotli wins over gzip even when it is named last, but "br;q=0" refuses it although the name
    // appears, so gzip is sent. "identity" gets the plain file with no Content-Encoding.
    const std::vector<Case> cases = {
        {"/", "", 200, "<p>Voltmere</p>", ""},
        {"/game.js", "gzip, deflate, br", 200, "brotli bytes", "br"},
        {"/game.js", "gzip", 200, "gzip bytes", "gzip"},
        {"/game.js", "br;q=0, gzip", 200, "gzip bytes", "gzip"},
        {"/game.js", "identity", 200, "plain", ""},
        {"/missing.js", "", 404, "", ""},
        {"/../secret.txt", "", 404, "", ""},
        {"/%2e%2e/secret.txt", "", 404, "", ""},
    };
    for (const Case& c : cases) {
        httplib::Headers headers;
        // An empty entry means that the header is not sent at all, which differs from sending it
        // empty.
        if (!c.acceptEncoding.empty()) headers.emplace("Accept-Encoding", c.acceptEncoding);
        const auto res = client.Get(c.path, headers);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        // For the 404 cases only the status is checked; their empty body and encoding are not
        // expectations.
        if (c.status != 200) continue;
        EXPECT_EQ(res->body, c.body) << c.path << " " << c.acceptEncoding;
        EXPECT_EQ(res->get_header_value("Content-Encoding"), c.contentEncoding) << c.path << " " << c.acceptEncoding;
        EXPECT_EQ(res->get_header_value("Cache-Control"), "no-cache");
    }
    EXPECT_EQ(client.Get("/game.js")->get_header_value("Content-Type"), "text/javascript");
    // The API keeps its own answers.
    const auto api = client.Get("/v1/nothing");
    EXPECT_EQ(api->status, 404);
    // The site is mounted at "/", yet an unknown path under /v1 must still get the API's JSON
    // error. A missing "error" field reads as "" and fails the comparison.
    EXPECT_EQ(json::parse(api->body).value("error", ""), "no such path");
    EXPECT_EQ(client.Get("/v1/health")->status, 200);
}

}  // namespace
}  // namespace cloudtest
