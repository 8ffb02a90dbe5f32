// The browser's transport: the page's fetch() and its answer handed back by id.
#include "platform/web/FetchHttpClient.h"

#include <emscripten.h>

namespace web {
namespace {

// Passes requests to the page's fetch under a running id and parks each callback until
// voltmere_fetch_done reports that id. The answer is then queued, and callbacks run only inside
// Deliver. This pointer leads the C entry point to the client constructed last.
FetchHttpClient* client = nullptr;

EM_JS(void, vm_fetch, (int id, const char* method, const char* url, const char* body, const char* token), {
    Voltmere.fetch(id, UTF8ToString(method), UTF8ToString(url), UTF8ToString(body), UTF8ToString(token));
});

}  // namespace

FetchHttpClient::FetchHttpClient() { client = this; }

FetchHttpClient::~FetchHttpClient() {
    // A newer client may have taken the pointer; it must keep it.
    if (client == this) client = nullptr;
}

void FetchHttpClient::Send(net::HttpRequest request, std::function<void(const net::HttpResponse&)> done) {
    const int id = nextId_++;
    // Stored before the call, so even an immediate answer finds its callback.
    waiting_[id] = std::move(done);
    vm_fetch(id, request.method.c_str(), request.url.c_str(), request.body.c_str(), request.bearerToken.c_str());
}

void FetchHttpClient::Finished(int id, net::HttpResponse response) {
    auto it = waiting_.find(id);
    // Unknown or already answered ids are ignored.
    if (it == waiting_.end()) return;
    finished_.emplace_back(std::move(response), std::move(it->second));
    waiting_.erase(it);
}

void FetchHttpClient::Deliver() {
    std::vector<std::pair<net::HttpResponse, Done>> ready;
    // Swapping first lets callbacks queue new answers without disturbing this loop; those wait for
    // the next Deliver.
    ready.swap(finished_);
    for (auto& [response, done] : ready) {
        if (done) done(response);
    }
}

}  // namespace web

extern "C" {

// `status` 0: no answer (`body` then says why).
EMSCRIPTEN_KEEPALIVE void voltmere_fetch_done(int id, int status, const char* body, int retryAfter) {
    if (!web::client) return;
    net::HttpResponse response;
    response.status = status;
    (status == 0 ? response.failure : response.body) = body ? body : "";
    response.retryAfterSeconds = retryAfter;
    web::client->Finished(id, std::move(response));
}

}  // extern "C"
