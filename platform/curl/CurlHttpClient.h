// HttpClient over libcurl: requests run one after another on a worker thread of their own, so a
// slow or absent server never holds up a frame. The desktop window and `voltmere sim` use it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"

namespace net {

class CurlHttpClient : public HttpClient {
public:
    // Seconds a request may take in all; connecting gets a fraction of it.
    static constexpr long kTimeoutSeconds = 30;
    static constexpr long kConnectTimeoutSeconds = 5;

    CurlHttpClient();
    // Breaks off the request running now and drops what was still queued, unanswered: a
    // game closing never waits on a slow server.
    ~CurlHttpClient() override;

    void Send(HttpRequest request, std::function<void(const HttpResponse&)> done) override;
    void Deliver() override;
    int InFlight() const override;

private:
    using Done = std::function<void(const HttpResponse&)>;
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<HttpRequest, Done>> queued_;
    std::vector<std::pair<HttpResponse, Done>> finished_;
    int inFlight_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;
};

// One request, answered when it ends (the worker's step); broken off once `stop` is set.
HttpResponse PerformWithCurl(const HttpRequest& request, const std::atomic<bool>& stop);

}  // namespace net
