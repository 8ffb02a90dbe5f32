// HttpClient over the page's own fetch(): the browser runs the request, and its answer waits
// for the next frame's Deliver(). One client per page.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"

namespace web {

class FetchHttpClient : public net::HttpClient {
public:
    FetchHttpClient();
    ~FetchHttpClient() override;

    void Send(net::HttpRequest request, std::function<void(const net::HttpResponse&)> done) override;
    void Deliver() override;
    int InFlight() const override { return static_cast<int>(waiting_.size() + finished_.size()); }

    // From the page, when request `id` has its answer.
    void Finished(int id, net::HttpResponse response);

private:
    using Done = std::function<void(const net::HttpResponse&)>;
    int nextId_ = 1;
    std::map<int, Done> waiting_;
    std::vector<std::pair<net::HttpResponse, Done>> finished_;
};

}  // namespace web
