// The libcurl transport: a queue in, a worker thread, a queue out.
#include "platform/curl/CurlHttpClient.h"

#include <cctype>
#include <mutex>

#include <curl/curl.h>

namespace net {
namespace {

// Carries HTTP requests from the caller's thread to one worker thread and brings the answers back.
// Send puts a request and its callback in queued_; Work takes them out in order, runs each through
// PerformWithCurl and puts the answer in finished_; Deliver then runs the callbacks on the thread
// that calls it. One mutex guards both queues and the count, while stopping_ ends the worker's
// loop and, through curl's progress callback, a transfer under way.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Only Retry-After is read; the cloud answers say everything else in their bodies.
size_t ReadHeader(char* data, size_t size, size_t count, void* target) {
    const std::string line(data, size * count);
    constexpr std::string_view kName = "retry-after:";
    if (line.size() > kName.size()) {
        bool match = true;
        for (size_t i = 0; i < kName.size() && match; ++i) {
            match = std::tolower(static_cast<unsigned char>(line[i])) == kName[i];
        }
        if (match) {
            int seconds = 0;
            // For "Retry-After: 120" the digits build up as 1, 12, 120; the blank and the line
            // ending are passed over.
            for (size_t i = kName.size(); i < line.size(); ++i) {
                if (std::isdigit(static_cast<unsigned char>(line[i]))) seconds = seconds * 10 + (line[i] - '0');
                // Stops before int can overflow: seconds is at most 86400 ahead of a digit, so it
                // never exceeds 864009.
                if (seconds > 86400) break;
            }
            static_cast<HttpResponse*>(target)->retryAfterSeconds = seconds;
        }
    }
    // Curl fails the transfer unless the full byte count comes back, so headers of no interest
    // report it too.
    return size * count;
}

// A non-zero answer makes curl abort the transfer, which PerformWithCurl then reports as a
// failure.
int BreakOffWhenStopping(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse PerformWithCurl(const HttpRequest& request, const std::atomic<bool>& stop) {
    InitialiseCurlOnce();
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.failure = "libcurl could not start a request";
        return response;
    }
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: application/json");
    if (!request.body.empty()) headers = curl_slist_append(headers, "Content-Type: application/json");
    const std::string auth = "Authorization: Bearer " + request.bearerToken;
    if (!request.bearerToken.empty()) headers = curl_slist_append(headers, auth.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "GET" && request.method != "DELETE") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, CurlHttpClient::kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, CurlHttpClient::kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Curl leaves progress callbacks off by default; without this line BreakOffWhenStopping would
    // not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, BreakOffWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode result = curl_easy_perform(curl);
    // CURLE_OK means an answer came, whatever its status: a 404 lands here with status 404 and an
    // empty failure.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
    } else {
        response.failure = curl_easy_strerror(result);
        response.body.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

// The thread starts here; worker_ is declared last, so the mutex and queues it uses already exist.
CurlHttpClient::CurlHttpClient() : worker_([this] { Work(); }) {}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot miss the wake between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void CurlHttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    {
        std::lock_guard lock(mutex_);
        queued_.emplace_back(std::move(request), std::move(done));
        ++inFlight_;
    }
    wake_.notify_one();
}

void CurlHttpClient::Deliver() {
    std::vector<std::pair<HttpResponse, Done>> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so the callbacks run without the mutex; one may call Send, which locks it
        // again.
        ready.swap(finished_);
        inFlight_ -= static_cast<int>(ready.size());
    }
    for (auto& [response, done] : ready) {
        if (done) done(response);
    }
}

int CurlHttpClient::InFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

void CurlHttpClient::Work() {
    for (;;) {
        std::pair<HttpRequest, Done> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            // Tested before the queue is touched, so requests still waiting at shutdown are
            // dropped.
            if (stopping_) return;
            next = std::move(queued_.front());
            queued_.pop_front();
        }
        HttpResponse response = PerformWithCurl(next.first, stopping_);
        // Locked only after the transfer, so Send and Deliver do not wait for the network.
        std::lock_guard lock(mutex_);
        finished_.emplace_back(std::move(response), std::move(next.second));
    }
}

}  // namespace net
