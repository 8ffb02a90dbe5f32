// voltmere server: the cloud save service, and optionally the browser build's site.
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/cli/Commands.h"
#include "app/server/Binding.h"
#include "app/server/CloudRoutes.h"
#include "app/server/ServerOptions.h"
#include "app/server/StaticSite.h"

namespace app {

namespace {

int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int Refuse(const std::string& error) {
    std::fprintf(stderr, "voltmere server: %s\n%s", error.c_str(), server::kServerUsage);
    return 2;
}

std::unique_ptr<httplib::Server> MakeHttp(const server::ServerOptions& options) {
    if (options.cert.empty()) return std::make_unique<httplib::Server>();
    return std::make_unique<httplib::SSLServer>(options.cert.c_str(), options.key.c_str());
}

// SIGINT and SIGTERM stop the server between requests; a request under way finishes.
class StopOnSignal {
public:
    StopOnSignal() {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals_, nullptr);  // before any other thread starts
    }
    // Serves until a signal comes (one that came before is not missed).
    void Listen(httplib::Server& http) {
        std::atomic<bool> done{false};
        std::thread stopper([&] {
            int got = 0;
            sigwait(&signals_, &got);
            while (!done) {
                http.stop();  // no effect until the server runs: tried until it has ended
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        http.listen_after_bind();
        done = true;
        pthread_kill(stopper.native_handle(), SIGTERM);  // when it was still waiting
        stopper.join();
    }

private:
    sigset_t signals_;
};

}  // namespace

int RunServer(const Args& args) {
    if (WantsHelp(args)) {
        std::fputs(server::kServerUsage, stdout);
        return 0;
    }
    std::string error;
    const auto options = server::ParseServerOptions(args, error);
    if (!options) return Refuse(error);
    auto http = MakeHttp(*options);
    if (!http->is_valid()) return Refuse("cannot use the certificate " + options->cert + " with the key " + options->key);
    auto database = server::OpenSqlDatabase(options->db, error);
    if (!database) return Refuse(error);
    std::unique_ptr<server::CloudStore> store;
    try {
        store = std::make_unique<server::CloudStore>(std::move(database));
    } catch (const server::SqlUnavailable& e) {
        std::fprintf(stderr, "voltmere server: the database %s cannot be used: %s\n", options->db.c_str(), e.what());
        return 1;
    }
    StopOnSignal signals;
    server::CloudRoutes routes(*store, UnixSeconds);
    routes.AddTo(*http);
    if (!options->site.empty()) server::ServeSite(*http, options->site);  // a folder: the options checked it
    const int port = server::Bind(*http, options->host, options->port);
    if (port < 0) {
        std::fprintf(stderr, "voltmere server: cannot listen on %s:%d\n", options->host.c_str(), options->port);
        return 1;
    }
    const bool v6 = options->host.find(':') != std::string::npos;
    std::printf("listening on %s://%s%s%s:%d\n", options->cert.empty() ? "http" : "https", v6 ? "[" : "",
                options->host.c_str(), v6 ? "]" : "", port);
    std::fflush(stdout);
    signals.Listen(*http);
    return 0;
}

}  // namespace app
