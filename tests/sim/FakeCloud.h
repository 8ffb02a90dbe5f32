// An in-memory cloud server behind the game's transport, for tests: the API of docs/cloud.md
// (devices, link codes, copies with their base check, unlinking), answering in the next
// Deliver(). `down` makes every request go unanswered, as a machine with no network sees it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/HttpClient.h"

namespace simkit {

// Plays the server inside the test process. Send() records a request and queues it with its
// callback; Deliver() takes the queue in order, lets Answer() work out a reply from the maps below
// and hands it to the callback. A device first gets a token, from /v1/devices for a new account or
// from /v1/link for an existing one, and that token names the account in later requests. Tests can
// read or change the public maps directly to look at or prepare the server's state.
class FakeCloud : public net::HttpClient {
public:
    using Json = nlohmann::json;

    // meta is what the list of copies shows; store is the saved game itself and is added when a
    // single copy is fetched.
    struct Copy {
        int64_t id;
        Json meta;
        std::string store;
    };

    // Read at delivery, so changing it also affects requests that are already queued.
    bool down = false;
    std::vector<net::HttpRequest> requests;  // every request received, in order
    std::map<std::string, int> tokens;       // token → account
    std::map<int, std::vector<Copy>> copies; // account → copies, the newest last

    void Send(net::HttpRequest request, std::function<void(const net::HttpResponse&)> done) override {
        // Copied before the next line moves the request away.
        requests.push_back(request);
        pending_.emplace_back(std::move(request), std::move(done));
    }
    void Deliver() override {
        // The entry leaves the queue before its callback runs, so the callback may call Send().
        // Such a follow-up request is answered within this same Deliver().
        while (!pending_.empty()) {
            auto [request, done] = std::move(pending_.front());
            pending_.pop_front();
            // Status 0 stands for no answer at all. Answer() is not called then, so nothing on the
            // server changes.
            done(down ? net::HttpResponse{0, {}, "connection refused", 0} : Answer(request));
        }
    }
    int InFlight() const override { return int(pending_.size()); }

    // Points into the account's vector, so it must not be used after another copy is added there.
    // Null when the account has no copy.
    const Copy* Newest(int account) const {
        auto it = copies.find(account);
        return it == copies.end() || it->second.empty() ? nullptr : &it->second.back();
    }

private:
    static net::HttpResponse Reply(int status, const Json& body) { return {status, body.dump(), {}, 0}; }

    net::HttpResponse Answer(const net::HttpRequest& r) {
        // Cuts off the host, so a test may use whatever base address it likes as long as the path
        // starts with /v1/.
        const std::string path = r.url.substr(r.url.find("/v1/"));
        // This and the link request come before the token check, since a device that sends them
        // has no token yet.
        if (r.method == "POST" && path == "/v1/devices") return Reply(201, {{"token", NewToken(nextAccount_++)}});
        if (r.method == "POST" && path == "/v1/link") {
            const std::string code = Json::parse(r.body).value("code", "");
            auto it = codes_.find(code);
            if (it == codes_.end()) return Reply(403, {{"error", "wrong code"}});
            // Read before the erase, which invalidates the iterator. Erasing makes the code good
            // for one use: a second try gets 403.
            const int account = it->second;
            codes_.erase(it);
            return Reply(201, {{"token", NewToken(account)}});
        }
        auto who = tokens.find(r.bearerToken);
        if (who == tokens.end()) return Reply(401, {{"error", "unknown device"}});
        const int account = who->second;
        if (r.method == "POST" && path == "/v1/link-codes") {
            const std::string code = "CODE" + std::to_string(++nextCode_) + "XYZW";
            codes_[code] = account;
            return Reply(201, {{"code", code}, {"expiresIn", 600}});
        }
        if (r.method == "DELETE" && path == "/v1/device") {
            // Takes away this device's access alone. The account's copies and its other devices'
            // tokens stay.
            tokens.erase(who);
            return {204, {}, {}, 0};
        }
        if (r.method == "GET" && path == "/v1/save") {
            const Copy* newest = Newest(account);
            if (!newest) return Reply(404, {{"error", "no copy"}});
            Json body = newest->meta;
            body["store"] = newest->store;
            return Reply(200, body);
        }
        if (r.method == "GET" && path == "/v1/saves") {
            Json list = Json::array();
            // Walks backwards because copies are stored with the newest last and listed with the
            // newest first.
            for (auto it = copies[account].rbegin(); it != copies[account].rend(); ++it) list.push_back(it->meta);
            return Reply(200, {{"saves", list}});
        }
        if (r.method == "PUT" && path == "/v1/save") {
            const Json body = Json::parse(r.body);
            const Copy* newest = Newest(account);
            // An upload must name the copy it builds on: the id of the account's newest, or null
            // when there is none yet. If copy 3 is the newest, base 2 does not match, which keeps
            // a device from overwriting progress it has not seen.
            const bool baseMatches = newest ? body["base"] == Json(newest->id) : body["base"].is_null();
            if (!baseMatches) return Reply(409, {{"error", "not the newest"}, {"newest", newest->meta}});
            // Ids are counted across all accounts, so one account's copies may skip numbers.
            const int64_t id = ++nextCopy_;
            // Made from the id, not from a clock, so runs repeat exactly. The seconds stay within
            // 10 to 59 and need no padding: id 1 gives 11, id 50 gives 10. Order copies by id, as
            // these times wrap around.
            const std::string savedAt = "2026-01-01T12:00:" + std::to_string(10 + id % 50) + "Z";
            Json meta = {{"id", id},
                         {"savedAt", savedAt},
                         {"playTime", body["playTime"]},
                         {"money", body["money"]},
                         {"prestiges", body["prestiges"]},
                         {"bytes", body["store"].get<std::string>().size()}};
            copies[account].push_back({id, meta, body["store"].get<std::string>()});
            return Reply(201, {{"id", id}, {"savedAt", savedAt}});
        }
        return Reply(404, {{"error", "unknown path"}});
    }

    std::string NewToken(int account) {
        const std::string token = "token" + std::to_string(tokens.size() + 1) + "-" + std::to_string(account);
        tokens[token] = account;
        return token;
    }

    std::deque<std::pair<net::HttpRequest, std::function<void(const net::HttpResponse&)>>> pending_;
    std::map<std::string, int> codes_;
    int nextAccount_ = 1;
    int nextCode_ = 0;
    int64_t nextCopy_ = 0;
};

}  // namespace simkit
