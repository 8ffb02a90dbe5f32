// Load on the cloud save server: N devices syncing as fast as they can for a while, over
// loopback, against SQLite or PostgreSQL. Each device uploads a copy on its last one, reads
// it back, and now and then lists its copies; at the end every account must hold exactly the
// last copies its device was told were stored, each whole and its own.
//
// usage: cloud_load [--db URL] [--devices N] [--seconds S] [--store-bytes B]
//   --db: sqlite:PATH (default: a file in a new temporary folder) or postgresql://...
//   Run bench/cloud_load.sh for both databases (it starts a PostgreSQL of its own).
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/server/Binding.h"
#include "app/server/CloudRoutes.h"
#include "app/server/CloudStore.h"
#include "game/persistence/StoreText.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Settings {
    std::string db;
    int devices = 32;
    double seconds = 60;
    size_t storeBytes = 64 * 1024;  // a well-built map; a full one is about 1 MB
};

// A device's copy number `n`: whose it is and which, readable back from the store text.
std::string StoreText(int device, int n, size_t bytes) {
    return persistence::EncodeStoreText(
        {{"device", int32_t(device)}, {"n", int32_t(n)}, {"padding", std::string(bytes, 'p')}});
}

bool ReadMark(const std::string& store, int& device, int& n) {
    std::vector<engine::PrefEntry> entries;
    std::string error;
    if (!persistence::DecodeStoreText(store, entries, error)) return false;
    for (const auto& e : entries) {
        if (e.key == "device") device = std::get<int32_t>(e.value);
        if (e.key == "n") n = std::get<int32_t>(e.value);
    }
    return true;
}

// A request that did not get the expected answer: counted, and the first few told.
struct DeviceResult;
void Failed(DeviceResult& out, const httplib::Result& result);

struct DeviceResult {
    std::vector<double> latenciesMs;
    std::vector<int64_t> storedIds;  // in order
    int lastN = -1;
    long failures = 0;  // answers other than the expected
    long mixed = 0;     // a copy read back that is not the one this device stored last
};

void Failed(DeviceResult& out, const httplib::Result& result) {
    static std::atomic<int> told{0};
    if (++out.failures, told++ < 5) {
        std::fprintf(stderr, "cloud_load: %s\n",
                     result ? (std::to_string(result->status) + " " + result->body).c_str()
                            : ("no answer: " + httplib::to_string(result.error())).c_str());
    }
}

void RunDevice(int port, int device, const Settings& settings, Clock::time_point end, DeviceResult& out) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as curl and browsers do
    // Each device from an address of its own (127.0.0.0/8 is all loopback), as players are:
    // the per-address limits then count each alone.
    client.set_socket_options([device](int sock) {
        httplib::default_socket_options(sock);
        sockaddr_in self{};
        self.sin_family = AF_INET;
        self.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + uint32_t(device));
        bind(sock, reinterpret_cast<sockaddr*>(&self), sizeof self);
    });
    client.set_read_timeout(60);
    const auto timed = [&](auto call) {
        const auto start = Clock::now();
        auto result = call();
        out.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        return result;
    };
    auto reg = timed([&] { return client.Post("/v1/devices", "{}", "application/json"); });
    if (!reg || reg->status != 201) {
        Failed(out, reg);
        return;
    }
    const httplib::Headers auth = {{"Authorization", "Bearer " + json::parse(reg->body)["token"].get<std::string>()}};
    std::optional<int64_t> base;
    for (int n = 0; Clock::now() < end; ++n) {
        const json body = {{"store", StoreText(device, n, settings.storeBytes)},
                           {"base", base ? json(*base) : json(nullptr)},
                           {"playTime", n},
                           {"money", n * 10.0},
                           {"prestiges", 0}};
        auto put = timed([&] { return client.Put("/v1/save", auth, body.dump(), "application/json"); });
        if (!put || put->status != 201) {
            Failed(out, put);
            continue;
        }
        base = json::parse(put->body)["id"].get<int64_t>();
        out.storedIds.push_back(*base);
        out.lastN = n;
        auto get = timed([&] { return client.Get("/v1/save", auth); });
        int d = -1, m = -1;
        if (!get || get->status != 200) {
            Failed(out, get);
        } else if (const json copy = json::parse(get->body);
                   copy["id"] != *base || !ReadMark(copy["store"], d, m) || d != device || m != n) {
            ++out.mixed;
        }
        if (n % 10 == 9) {
            auto list = timed([&] { return client.Get("/v1/saves", auth); });
            if (!list || list->status != 200) Failed(out, list);
        }
    }
    // The account holds exactly the last copies this device was told were stored.
    auto list = client.Get("/v1/saves", auth);
    if (!list || list->status != 200) {
        Failed(out, list);
        return;
    }
    std::vector<int64_t> expected(out.storedIds.rbegin(),
                                  out.storedIds.rbegin() + std::min<size_t>(out.storedIds.size(), server::kKeptCopies));
    std::vector<int64_t> listed;
    const json saves = json::parse(list->body)["saves"];
    for (const auto& meta : saves) listed.push_back(meta["id"].get<int64_t>());
    if (listed != expected) ++out.mixed;
}

bool Parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--db") s.db = value;
        else if (flag == "--devices") s.devices = std::atoi(value.c_str());
        else if (flag == "--seconds") s.seconds = std::atof(value.c_str());
        else if (flag == "--store-bytes") s.storeBytes = size_t(std::atol(value.c_str()));
        else return false;
    }
    return argc % 2 == 1 && s.devices > 0 && s.devices <= 1000 && s.seconds > 0 && s.seconds <= 3600;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!Parse(argc, argv, settings)) {
        std::fputs("usage: cloud_load [--db URL] [--devices 1..1000] [--seconds 1..3600] [--store-bytes B]\n", stderr);
        return 2;
    }
    std::filesystem::path folder;
    if (settings.db.empty()) {
        folder = std::filesystem::temp_directory_path() / ("voltmere-cloud-load-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        settings.db = "sqlite:" + (folder / "cloud.db").string();
    }
    std::string error;
    auto database = server::OpenSqlDatabase(settings.db, error);
    if (!database) {
        std::fprintf(stderr, "cloud_load: %s\n", error.c_str());
        return 2;
    }
    server::CloudStore store(std::move(database));
    const auto unixSeconds = [] {
        return int64_t(std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count());
    };
    server::CloudRoutes routes(store, unixSeconds);
    httplib::Server http;
    routes.AddTo(http);
    const int port = server::Bind(http, "127.0.0.1", 0);
    std::thread serving([&] { http.listen_after_bind(); });

    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    std::vector<DeviceResult> results(size_t(settings.devices));
    std::vector<std::thread> devices;
    for (int d = 0; d < settings.devices; ++d) {
        devices.emplace_back([&, d] { RunDevice(port, d, settings, end, results[size_t(d)]); });
    }
    for (auto& t : devices) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    http.stop();
    serving.join();

    std::vector<double> all;
    long failures = 0, mixed = 0, uploads = 0;
    for (const auto& r : results) {
        all.insert(all.end(), r.latenciesMs.begin(), r.latenciesMs.end());
        failures += r.failures;
        mixed += r.mixed;
        uploads += long(r.storedIds.size());
    }
    std::sort(all.begin(), all.end());
    const auto at = [&](double q) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(q * all.size()))]; };
    const std::string kind = settings.db.substr(0, settings.db.find(':'));
    std::printf("%s: %d devices, %.0f s, store text %zu bytes: %zu requests (%ld uploads), %.0f requests/s, "
                "p50 %.1f ms, p99 %.1f ms, failed %ld, lost or mixed copies %ld\n",
                kind.c_str(), settings.devices, elapsed, settings.storeBytes, all.size(), uploads,
                double(all.size()) / elapsed, at(0.50), at(0.99), failures, mixed);
    if (!folder.empty()) std::filesystem::remove_all(folder);
    return failures == 0 && mixed == 0 ? 0 : 1;
}
