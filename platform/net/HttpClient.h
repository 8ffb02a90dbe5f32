// The transport under the cloud save: one request at a time or many, answered later. Nothing
// here blocks the caller; what comes back is handed over on the caller's thread, in Deliver(),
// so the game applies it inside a frame. The desktop and the sim use libcurl on a worker
// thread (platform/curl), the browser its own fetch (platform/web).
#pragma once

#include <functional>
#include <string>

namespace net {

struct HttpRequest {
    std::string method = "GET";  // GET, PUT, POST, DELETE
    std::string url;
    std::string body;         // JSON; empty: none
    std::string bearerToken;  // empty: no Authorization header
};

struct HttpResponse {
    int status = 0;       // 0: no answer (no network, nobody listening, timed out)
    std::string body;
    std::string failure;  // why there was no answer, for the log
    int retryAfterSeconds = 0;  // a 429's Retry-After; 0 when none came
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts `request`; `done` runs later, in Deliver(), with the answer.
    virtual void Send(HttpRequest request, std::function<void(const HttpResponse&)> done) = 0;
    // Runs `done` of every request that has finished since the last call. The game thread's.
    virtual void Deliver() = 0;
    // Requests sent whose `done` has not run yet.
    virtual int InFlight() const = 0;
};

}  // namespace net
