// The cloud save API (docs/cloud.md) on an HTTP server: devices, link codes, the copies of
// a save. Every answer is JSON; nothing is kept between requests but what is in the store.
#pragma once

#include <cstdint>
#include <string>

#include "app/server/CloudStore.h"
#include "app/server/RateLimits.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

// Largest request body: a full map's store text is about 1 MB.
inline constexpr size_t kMaxBodyBytes = size_t(4) << 20;
// Requests served at once; each open connection holds one while it is kept alive, so
// there are more of them than database connections (ConnectionPool::kMaxOpen).
inline constexpr size_t kWorkerThreads = 256;
// How long a link code works.
inline constexpr int64_t kLinkCodeSeconds = 600;

class CloudRoutes {
public:
    CloudRoutes(CloudStore& store, Clock clock) : store_(store), clock_(clock), limits_(store, clock) {}

    // Adds the /v1/ routes, the body limit, the JSON error answers and the worker threads.
    // The routes hold `this`: it must outlive the server.
    void AddTo(httplib::Server& http);

private:
    struct Device {
        int64_t account;
        std::string tokenHash;
    };
    void Register(const httplib::Request& req, httplib::Response& res);
    void NewLinkCode(const Device& device, httplib::Response& res);
    void Link(const httplib::Request& req, httplib::Response& res);
    void PutSave(const Device& device, const httplib::Request& req, httplib::Response& res);
    void GetNewest(const Device& device, httplib::Response& res);
    void ListSaves(const Device& device, httplib::Response& res);
    void GetSave(const Device& device, const httplib::Request& req, httplib::Response& res);
    void Unlink(const Device& device, httplib::Response& res);
    void DeleteAccount(const Device& device, httplib::Response& res);
    void Health(httplib::Response& res);

    // The device the request's bearer token belongs to; none (and a 401 answer) otherwise.
    std::optional<Device> Authorize(const httplib::Request& req, httplib::Response& res);

    CloudStore& store_;
    Clock clock_;
    RateLimits limits_;
};

}  // namespace server
