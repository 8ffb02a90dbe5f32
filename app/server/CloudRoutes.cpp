/*
 * Turns HTTP requests under /v1/ into calls on the CloudStore, and the results into JSON answers.
 * AddTo binds each path to a handler; one that needs an account runs only after Authorize has
 * found the device behind the token. The API handlers run inside Guarded, which answers 503 when
 * the database cannot be reached, while other exceptions end in the 500 handler. The store is
 * given SHA-256 hashes, so a raw token or link code lives only in a request or an answer. Handlers
 * run on many threads at once.
 */
#include "app/server/CloudRoutes.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/server/Secrets.h"
#include "app/server/UploadCheck.h"

namespace server {

namespace {

using nlohmann::json;
using httplib::Request;
using httplib::Response;

// In seconds, the unit of the Retry-After header.
constexpr int64_t kRetryWhenUnavailable = 5;

// dump() throws on text that is not valid UTF-8; the exception handler then answers 500 in its
// place.
void Reply(Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Refuse(Response& res, int status, const std::string& error) { Reply(res, status, {{"error", error}}); }

// `retryAfter` is the nonzero wait that the limits returned.
void TooMany(Response& res, int64_t retryAfter) {
    res.set_header("Retry-After", std::to_string(retryAfter));
    Refuse(res, 429, "too many attempts: try again later");
}

// gmtime_r fills a buffer of the caller's, where gmtime would share one between the worker
// threads. 86400 gives "1970-01-02T00:00:00Z".
std::string SavedAtText(int64_t now) {
    std::tm utc{};
    const auto seconds = std::time_t(now);
    gmtime_r(&seconds, &utc);
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", utc);
}

// Leaves the store text out, so a list or a 409 stays small however large the copies are.
json MetaJson(const SaveMeta& meta) {
    return {{"id", meta.id},         {"savedAt", meta.savedAt},     {"playTime", meta.playTime},
            {"money", meta.money},   {"prestiges", meta.prestiges}, {"bytes", meta.bytes}};
}

// The store text goes in as one escaped JSON string, not as nested JSON.
json CopyJson(const SaveCopy& copy) {
    json body = MetaJson(copy.meta);
    body["store"] = copy.store;
    return body;
}

// Texts for errors the library raises itself, which come without a body. The 413 text repeats the
// value of kMaxBodyBytes: change both together.
const char* StatusError(int status) {
    switch (status) {
        case 400: return "bad request";
        case 404: return "no such path";
        case 413: return "the body is larger than 4 MB";
        default: return "the request failed";
    }
}

// A request that failed inside the server, on stderr: at most one line a second, so a
// database that is down for minutes does not fill the log (the line says how many more).
void LogFailure(const Request& req, const char* what) {
    static std::atomic<int64_t> lastSecond{0};
    static std::atomic<int64_t> untold{0};
    const int64_t second = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
    int64_t last = lastSecond;
    // The exchange lets one of several racing threads print; the others are counted. Five failures
    // in second 100 print one line and leave 4 untold, which the next printed line reports, even
    // if it comes much later.
    if (second == last || !lastSecond.compare_exchange_strong(last, second)) {
        ++untold;
        return;
    }
    const int64_t more = untold.exchange(0);
    std::fprintf(stderr, "voltmere server: %s %s: %s%s\n", req.method.c_str(), req.path.c_str(), what,
                 more ? fmt::format(" (and {} more failed requests)", more).c_str() : "");
}

// A database that cannot be reached fails the request cleanly; the next one tries again.
template <typename Handler>
httplib::Server::Handler Guarded(Handler handler) {
    // The handler is captured by value because the returned function outlives this call.
    // Exceptions other than SqlUnavailable pass through to the exception handler set in AddTo.
    return [handler](const Request& req, Response& res) {
        try {
            handler(req, res);
        } catch (const SqlUnavailable& e) {
            LogFailure(req, e.what());
            res.set_header("Retry-After", std::to_string(kRetryWhenUnavailable));
            Refuse(res, 503, "the save service is unavailable: try again shortly");
        }
    };
}

}  // namespace

std::optional<CloudRoutes::Device> CloudRoutes::Authorize(const Request& req, Response& res) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "bearer ";  // the scheme's case does not matter
    // substr stops at the header's end, so a missing or short header gives a shorter scheme, and
    // the comparison below fails on length alone. "Bearer abc" splits into "Bearer " and "abc".
    const std::string_view scheme = std::string_view(header).substr(0, kBearer.size());
    const std::string_view token = std::string_view(header).substr(scheme.size());
    const bool bearer = std::equal(scheme.begin(), scheme.end(), kBearer.begin(), kBearer.end(),
                                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    // The token's form is checked first, so a malformed one costs no database query.
    if (!bearer || !IsDeviceToken(token)) {
        Refuse(res, 401, "this needs the device's token (Authorization: Bearer TOKEN)");
        return std::nullopt;
    }
    // Account 0 only fills the field until the lookup succeeds. The hash stays with the device so
    // that Unlink can remove exactly this one.
    Device device{0, Sha256Hex(token)};
    const auto account = store_.AccountOf(device.tokenHash);
    if (!account) {
        Refuse(res, 401, "this device is not linked (its token is unknown)");
        return std::nullopt;
    }
    device.account = *account;
    return device;
}

void CloudRoutes::Register(const Request& req, Response& res) {
    // Count returns 0 while the caller is within the limit, else the seconds to wait. It runs
    // before the work, so a request that fails later has been counted too.
    if (const int64_t wait = limits_.Count(kAccountsPerAddress, req.remote_addr)) return TooMany(res, wait);
    const std::string token = NewDeviceToken();
    store_.CreateAccount(Sha256Hex(token), clock_());
    // The one time this token is sent: the store has only its hash and cannot give it back.
    Reply(res, 201, {{"token", token}});
}

void CloudRoutes::NewLinkCode(const Device& device, Response& res) {
    // Keyed by account, not address, so all devices of one account share the limit.
    if (const int64_t wait = limits_.Count(kLinkCodesPerAccount, std::to_string(device.account))) {
        return TooMany(res, wait);
    }
    // Qualified because the plain name would find this member function.
    const std::string code = server::NewLinkCode();
    // The store gets an absolute time and the client a duration, so the client's clock need not
    // agree. A code made at 1000 is stored with 1600.
    store_.AddLinkCode(device.account, Sha256Hex(code), clock_() + kLinkCodeSeconds);
    Reply(res, 201, {{"code", code}, {"expiresIn", kLinkCodeSeconds}});
}

void CloudRoutes::Link(const Request& req, Response& res) {
    if (const int64_t wait = limits_.RetryAfter(kLinkFailuresPerAddress, req.remote_addr)) return TooMany(res, wait);
    // With exceptions off, broken JSON gives a discarded value, which is no object and so gets the
    // same 400.
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("code") || !body["code"].is_string()) {
        return Refuse(res, 400, "the body must be {\"code\":\"...\"}");
    }
    const std::string code = NormalLinkCode(body["code"].get<std::string>());
    const std::string token = NewDeviceToken();
    // The new token's hash goes along so that using up the code and adding the device are one
    // transaction. On failure the token is simply dropped. An empty normalized code skips the
    // store but still counts as a failure.
    if (!code.empty() && store_.RedeemLinkCode(Sha256Hex(code), clock_(), Sha256Hex(token))) {
        return Reply(res, 201, {{"token", token}});
    }
    // Reached only for a refused code: successful links and malformed bodies are not counted.
    limits_.Count(kLinkFailuresPerAddress, req.remote_addr);
    Refuse(res, 403, "this code is wrong, expired or already used");
}

void CloudRoutes::PutSave(const Device& device, const Request& req, Response& res) {
    std::string error;
    const auto upload = ReadUpload(req.body, error);
    if (!upload) return Refuse(res, 400, error);
    // The time is the server's, not one the device claims.
    const PutOutcome outcome = store_.PutSave(device.account, *upload, SavedAtText(clock_()));
    if (outcome.stored) return Reply(res, 201, {{"id", outcome.stored->id}, {"savedAt", outcome.stored->savedAt}});
    // A 409 tells the client which copy it is behind. `newest` is null when the upload names a
    // base but the account has no copies.
    Reply(res, 409, {{"error", "the newest copy is not the one this was made from"},
                     {"newest", outcome.newest ? MetaJson(*outcome.newest) : json(nullptr)}});
}

void CloudRoutes::GetNewest(const Device& device, Response& res) {
    const auto copy = store_.NewestSave(device.account);
    if (!copy) return Refuse(res, 404, "no copy has been saved yet");
    Reply(res, 200, CopyJson(*copy));
}

void CloudRoutes::ListSaves(const Device& device, Response& res) {
    // Starts as an array so that an account without copies answers [] and not null.
    json saves = json::array();
    for (const SaveMeta& meta : store_.Saves(device.account)) saves.push_back(MetaJson(meta));
    Reply(res, 200, {{"saves", saves}});
}

void CloudRoutes::GetSave(const Device& device, const Request& req, Response& res) {
    const std::string& digits = req.matches[1].str();
    int64_t id = 0;
    // Nineteen digits can exceed int64_t: 9999999999999999999 sets `ec`, and the answer is 404
    // without a query.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Another account's copy reads exactly as one that does not exist.
    const auto copy = ec == std::errc() ? store_.Save(device.account, id) : std::nullopt;
    if (!copy) return Refuse(res, 404, "no such copy");
    Reply(res, 200, CopyJson(*copy));
}

void CloudRoutes::Unlink(const Device& device, Response& res) {
    // The result is ignored: if another request removed the device first, the outcome is the same
    // 204.
    store_.RemoveDevice(device.tokenHash);
    res.status = 204;
}

void CloudRoutes::DeleteAccount(const Device& device, Response& res) {
    // Takes the devices too, so every token of the account stops working, this one included.
    store_.DeleteAccount(device.account);
    res.status = 204;
}

void CloudRoutes::Health(Response& res) {
    // The result does not matter, only that the call returns; a SqlUnavailable becomes a 503 in
    // Guarded.
    store_.AccountOf("");  // the database answers
    Reply(res, 200, {{"ok", true}});
}

void CloudRoutes::AddTo(httplib::Server& http) {
    // Guarded is the outer layer because Authorize queries the database as well. Without a device
    // the 401 is already written and the handler is skipped.
    const auto authed = [this](auto handler) {
        return Guarded([this, handler](const Request& req, Response& res) {
            if (const auto device = Authorize(req, res)) handler(*device, req, res);
        });
    };
    http.set_payload_max_length(kMaxBodyBytes);
    // The library takes ownership of the pool.
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    // A device syncs a few requests in a row, then is quiet for minutes: its connection is
    // kept for the row, not for the quiet, so it does not hold a worker idle.
    http.set_keep_alive_max_count(100);
    http.set_keep_alive_timeout(2);
    // An answer goes out as headers then body: without this the body waits for the
    // client's delayed acknowledgement of the headers, 40 ms on Linux.
    http.set_tcp_nodelay(true);
    // Devices get their first token here or from /v1/link, so neither route can ask for one.
    http.Post("/v1/devices", Guarded([this](const Request& req, Response& res) { Register(req, res); }));
    http.Post("/v1/link-codes", authed([this](const Device& d, const Request&, Response& res) { NewLinkCode(d, res); }));
    http.Post("/v1/link", Guarded([this](const Request& req, Response& res) { Link(req, res); }));
    http.Put("/v1/save", authed([this](const Device& d, const Request& req, Response& res) { PutSave(d, req, res); }));
    http.Get("/v1/save", authed([this](const Device& d, const Request&, Response& res) { GetNewest(d, res); }));
    http.Get("/v1/saves", authed([this](const Device& d, const Request&, Response& res) { ListSaves(d, res); }));
    // An id of 20 digits or more does not match and gets the library's 404, "no such path".
    http.Get(R"(/v1/saves/(\d{1,19}))",
             authed([this](const Device& d, const Request& req, Response& res) { GetSave(d, req, res); }));
    http.Delete("/v1/device", authed([this](const Device& d, const Request&, Response& res) { Unlink(d, res); }));
    http.Delete("/v1/account",
                authed([this](const Device& d, const Request&, Response& res) { DeleteAccount(d, res); }));
    http.Get("/v1/health", Guarded([this](const Request&, Response& res) { Health(res); }));
    // A page served from elsewhere may call the API too: the token travels in a header,
    // never in a cookie, so any origin is safe.
    http.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    // Browsers send this preflight without the Authorization header, so it must not go through
    // `authed`. They may reuse the answer for up to a day.
    http.Options(R"(/v1/.*)", [](const Request&, Response& res) {
        res.set_header("Access-Control-Allow-Methods", "GET, PUT, POST, DELETE");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", "86400");
        res.status = 204;
    });
    http.set_error_handler([](const Request&, Response& res) {
        // Refusals written by the handlers have a body and are left as they are.
        if (res.body.empty()) Refuse(res, res.status, StatusError(res.status));
    });
    // The details go to the log; the client sees only a fixed text.
    http.set_exception_handler([](const Request& req, Response& res, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            LogFailure(req, ex.what());
        } catch (...) {
            LogFailure(req, "an unknown failure");
        }
        Refuse(res, 500, "the server failed");
    });
}

}  // namespace server
