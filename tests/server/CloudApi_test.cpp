// The cloud save API as the game's two sides use it, and every refusal, on each database.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "CloudTestKit.h"
#include "app/server/RateLimits.h"
#include "app/server/Secrets.h"
#include "app/server/SqlConnection.h"
#include "game/persistence/StoreText.h"

namespace cloudtest {
namespace {

// Runs each test once per database kind, the parameter being the name given to
// TestDatabase::Fresh. Every test gets its own empty database, server and client, so row counts
// and rate limits start from nothing.
class CloudApi : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        auto fresh = TestDatabase::Fresh(GetParam());
        // GTEST_SKIP returns from SetUp and GoogleTest then leaves out the test body, so the unset
        // server_ and api_ are not used.
        if (!fresh) GTEST_SKIP() << "no PostgreSQL: run through tests/server/with_postgres.sh";
        db_ = std::move(*fresh);
        server_ = std::make_unique<InProcessServer>(db_.url);
        api_ = std::make_unique<Api>(server_->port());
    }
    Api& api() { return *api_; }
    // A refused request is recorded as a failure but does not stop the test, so callers can go on
    // with an empty code.
    std::string NewCode(const std::string& token) {
        const Answer a = api().Call("POST", "/v1/link-codes", "", token);
        EXPECT_EQ(a.status, 201) << a.raw;
        return a.body.value("code", "");
    }
    // Sends no token: the device being linked has none yet, and the code alone tells the server
    // which account it joins.
    Answer Link(const std::string& code) { return api().Call("POST", "/v1/link", json{{"code", code}}.dump()); }

    // Members are destroyed in reverse order: client, then server, then database. Keep db_ first,
    // so that the server has let go of the database before its folder is removed.
    TestDatabase db_;
    std::unique_ptr<InProcessServer> server_;
    std::unique_ptr<Api> api_;
};

// Follows one account on two devices. An upload names the copy it builds on as its base, and is
// stored only if that copy is still the newest one.
TEST_P(CloudApi, TwoDevicesShareCopiesAndAStaleBaseIsRefused) {
    const std::string phone = api().Register();
    EXPECT_TRUE(server::IsDeviceToken(phone)) << phone;
    EXPECT_EQ(api().Call("GET", "/v1/save", "", phone).status, 404);
    const int64_t first = api().Upload(phone, 1, std::nullopt);

    const std::string code = NewCode(phone);
    EXPECT_GE(code.size(), 10u);
    // Codes are read off one screen and typed on another, so characters that are easily mistaken
    // for each other are left out.
    EXPECT_EQ(code.find_first_of("01OIL"), std::string::npos) << code;
    const Answer linked = Link(code);
    ASSERT_EQ(linked.status, 201) << linked.raw;
    const std::string desktop = linked.body["token"].get<std::string>();
    // Each device has a token of its own, which lets one be unlinked without cutting off the
    // other.
    EXPECT_NE(desktop, phone);

    const Answer seen = api().Call("GET", "/v1/save", "", desktop);
    ASSERT_EQ(seen.status, 200) << seen.raw;
    EXPECT_EQ(seen.body["id"], first);
    EXPECT_EQ(MarkOf(seen.body["store"]), 1);
    // The size is that of the store text itself, not of the JSON around it. The prestiges and
    // money checked next are the values UploadBody fills in.
    EXPECT_EQ(seen.body["bytes"], StoreText(1).size());
    EXPECT_EQ(seen.body["prestiges"], 0);
    EXPECT_EQ(seen.body["money"], 1234.5);
    EXPECT_EQ(seen.body["savedAt"], "2027-01-15T08:00:00Z");  // the test clock's 1.8e9 s

    // Correctly based on first, this upload is accepted and becomes the newest copy, which makes
    // the phone's idea of the account out of date.
    const int64_t second = api().Upload(desktop, 2, first);
    // The phone still thinks `first` is newest, or that there is no copy at all.
    for (const std::optional<int64_t> base : {std::optional<int64_t>(first), std::optional<int64_t>()}) {
        const Answer stale = api().Call("PUT", "/v1/save", UploadBody(StoreText(3), base), phone);
        EXPECT_EQ(stale.status, 409) << stale.raw;
        // The refusal carries the current newest copy, so the losing device learns what it
        // conflicts with without asking again.
        EXPECT_EQ(stale.body["newest"]["id"], second);
        EXPECT_TRUE(stale.body.contains("error"));
    }
    const Answer list = api().Call("GET", "/v1/saves", "", phone);
    ASSERT_EQ(list.body["saves"].size(), 2u) << list.raw;
    // The list runs from newest to oldest and leaves out the store texts; a text is fetched by its
    // id, as done below.
    EXPECT_EQ(list.body["saves"][0]["id"], second);
    EXPECT_EQ(list.body["saves"][1]["id"], first);
    EXPECT_FALSE(list.body["saves"][0].contains("store"));
    const Answer old = api().Call("GET", "/v1/saves/" + std::to_string(first), "", phone);
    EXPECT_EQ(MarkOf(old.body["store"]), 1);
    // A base on an account without copies conflicts too.
    const std::string fresh = api().Register();
    // The base is a real id, but it belongs to the other account. This one has no copies, so the
    // conflict answer has null as its newest.
    const Answer none = api().Call("PUT", "/v1/save", UploadBody(StoreText(4), first), fresh);
    EXPECT_EQ(none.status, 409);
    EXPECT_TRUE(none.body["newest"].is_null());
}

// Tries 7 routes with 8 wrong headers each, 56 requests that must all end in 401, then checks the
// open health route and unknown paths.
TEST_P(CloudApi, EveryRouteButTheOpenOnesNeedsAKnownToken) {
    const std::string token = api().Register();
    const std::string unlinked = api().Register();
    // This token was valid until its device was removed here, so it tests that unlinking takes
    // effect at once.
    ASSERT_EQ(api().Call("DELETE", "/v1/device", "", unlinked).status, 204);
    // A valid upload body, so that a refused PUT is down to the token and not to a 400 for its
    // content.
    const std::string put = UploadBody(StoreText(1), std::nullopt);
    const std::vector<std::pair<std::string, std::string>> routes = {
        {"POST", "/v1/link-codes"}, {"PUT", "/v1/save"},      {"GET", "/v1/save"},        {"GET", "/v1/saves"},
        {"GET", "/v1/saves/1"},     {"DELETE", "/v1/device"}, {"DELETE", "/v1/account"},
    };
    const std::vector<httplib::Headers> badHeaders = {
        {},
        {{"Authorization", "Bearer"}},
        {{"Authorization", "Bearer " + std::string(64, 'a')}},           // well formed, nobody's
        {{"Authorization", "Bearer " + token.substr(0, 63)}},            // cut short
        {{"Authorization", "Bearer " + token + "0"}},                    // one digit more
        {{"Authorization", "Basic " + token}},                           // another scheme
        {{"Authorization", "Bearer " + server::Sha256Hex(token)}},       // its stored hash
        {{"Authorization", "Bearer " + unlinked}},                       // unlinked
    };
    for (const auto& [method, path] : routes) {
        for (const auto& headers : badHeaders) {
            // The token argument stays empty because Call would otherwise add an Authorization
            // header of its own beside the one under test.
            const Answer a = api().Call(method, path, method == "PUT" ? put : "", "", headers);
            EXPECT_EQ(a.status, 401) << method << " " << path << " " << a.raw;
            EXPECT_TRUE(a.body.contains("error")) << a.raw;
        }
    }
    EXPECT_EQ(api().Call("GET", "/v1/saves", "", token).status, 200);  // nothing above harmed it
    // The scheme name is accepted in any case, so "bearer" works like "Bearer".
    EXPECT_EQ(api().Call("GET", "/v1/saves", "", "", {{"Authorization", "bearer " + token}}).status, 200);
    EXPECT_EQ(api().Call("GET", "/v1/health").body, json({{"ok", true}}));
    // With a valid token these still give 404: two unknown paths, a known path with a method it
    // does not offer, and a copy id that is not a number.
    for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
             {"GET", "/v1/nothing"}, {"GET", "/"}, {"POST", "/v1/save"}, {"GET", "/v1/saves/x"}}) {
        const Answer a = api().Call(method, path, "{}", token);
        EXPECT_EQ(a.status, 404) << method << " " << path;
        EXPECT_TRUE(a.body.contains("error")) << a.raw;
    }
}

TEST_P(CloudApi, ALinkCodeWorksOnceWithinTenMinutes) {
    const std::string token = api().Register();
    const std::string code = NewCode(token);
    // Typed in lower case with a dash and blanks, it is the same code.
    std::string typed = code.substr(0, 4) + "- " + code.substr(4);
    for (char& c : typed) c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(Link(typed).status, 201);
    // The code was used up in its typed form, so its original spelling must be spent as well: both
    // stand for one stored code.
    EXPECT_EQ(Link(code).status, 403) << "used";

    const std::string late = NewCode(token);
    // The two checks pin down the edge: at exactly kLinkCodeSeconds a code has expired, one second
    // earlier it still links.
    server_->Advance(server::kLinkCodeSeconds);
    EXPECT_EQ(Link(late).status, 403) << "expired";
    const std::string inTime = NewCode(token);
    server_->Advance(server::kLinkCodeSeconds - 1);
    EXPECT_EQ(Link(inTime).status, 201);

    // Bodies without a text under "code" are malformed and give 400, unlike a well-formed but
    // unknown code, which gives 403.
    for (const std::string body : {"", "[]", "{\"code\":7}", "{}"}) {
        EXPECT_EQ(api().Call("POST", "/v1/link", body).status, 400) << body;
    }
}

// Runs into three limits in turn: failed links per address, codes per account and new accounts per
// address. Each part uses up its allowance exactly and expects 429 for the next request.
TEST_P(CloudApi, GuessingCodesIsStoppedPerAddressAndCodesPerAccount) {
    const std::string token = api().Register();
    const std::string code = NewCode(token);
    // Fresh random codes were never stored, so each try is a failure counted against this address.
    // All of them still get 403; the limit shows only on the request after them.
    for (int i = 0; i < server::kLinkFailuresPerAddress.most; ++i) {
        EXPECT_EQ(Link(server::NewLinkCode()).status, 403) << i;
    }
    const Answer stopped = Link(code);  // even the right code, from this address, for now
    EXPECT_EQ(stopped.status, 429);
    const int wait = std::stoi(stopped.retryAfter);
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, server::kLinkFailuresPerAddress.windowSeconds);
    // Waiting exactly as long as Retry-After says must be enough.
    server_->Advance(wait);
    // A new code is made because the first one may have expired during the wait, which would give
    // 403 for a different reason.
    EXPECT_EQ(Link(NewCode(token)).status, 201);

    // Link codes: an account never has more than a window's worth waiting to be guessed.
    server_->Advance(server::kLinkCodesPerAccount.windowSeconds);
    // The codes made earlier in this test fall outside the window after the jump in time, so the
    // full allowance is free again.
    for (int i = 0; i < server::kLinkCodesPerAccount.most; ++i) NewCode(token);
    const Answer more = api().Call("POST", "/v1/link-codes", "", token);
    EXPECT_EQ(more.status, 429) << more.raw;
    EXPECT_FALSE(more.retryAfter.empty());

    // New accounts from one address.
    server_->Advance(server::kAccountsPerAddress.windowSeconds);
    // Register throws on any answer but 201, so this also proves that the whole allowance is
    // granted before the next request is refused.
    for (int i = 0; i < server::kAccountsPerAddress.most; ++i) api().Register();
    EXPECT_EQ(api().Call("POST", "/v1/devices", "{}").status, 429);
}

// Every refusal must leave the account as it was: one copy, the same id and the same newest base.
TEST_P(CloudApi, ABadUploadIsRefusedAndChangesNothing) {
    const std::string token = api().Register();
    const int64_t good = api().Upload(token, 1, std::nullopt);
    const std::string store = StoreText(2);
    std::string damaged = store;
    // Flips one bit inside the entries and keeps the length, so the damage has to be found from
    // the content.
    damaged[damaged.find("entries") + 20] ^= 1;
    // The store text itself is properly encoded; only decoding the layout record within it can
    // show that it is bad.
    const std::string badLayout =
        persistence::EncodeStoreText({{"newData", std::string("not a layout record")}});
    // Starts from a body that would be accepted and changes just the given fields, so each case is
    // refused for the one thing it names.
    const auto body = [&](json changes) {
        json b = json::parse(UploadBody(store, good));
        b.merge_patch(changes);
        return b.dump();
    };
    // Mind the difference for base: UploadBody sends an explicit null for a first copy, which is
    // valid, while the "no base" case drops the field altogether and is refused. The largest
    // prestiges value is 2^64 - 1, which does not fit a signed 64-bit integer.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "{\"store\":"},
        {"an array", "[1]"},
        {"no store", body({{"store", nullptr}})},  // removed
        {"store a number", body({{"store", 5}})},
        {"damaged store", body({{"store", damaged}})},
        {"cut store", body({{"store", store.substr(0, store.size() / 2)}})},
        {"another version", body({{"store", "voltmere-store 2" + store.substr(16)}})},
        {"a layout that cannot be decoded", body({{"store", badLayout}})},
        {"NUL in store", body({{"store", store + std::string(1, '\0')}})},
        {"base a text", body({{"base", "1"}})},
        {"base negative", body({{"base", -1}})},
        {"base fraction", body({{"base", 1.5}})},
        {"no base", body({{"base", nullptr}})},  // merge_patch: null removes the field
        {"playTime a text", body({{"playTime", "10"}})},
        {"playTime negative", body({{"playTime", -1}})},
        {"money a text", body({{"money", "lots"}})},
        {"money missing", body({{"money", nullptr}})},
        {"prestiges a fraction", body({{"prestiges", 1.5}})},
        {"prestiges negative", body({{"prestiges", -2}})},
        {"prestiges too big", body({{"prestiges", 18446744073709551615ull}})},
    };
    for (const auto& [what, text] : cases) {
        const Answer a = api().Call("PUT", "/v1/save", text, token);
        EXPECT_EQ(a.status, 400) << what << ": " << a.raw;
        EXPECT_TRUE(a.body.contains("error")) << what;
    }
    // The padding alone is as long as the largest allowed body, so the JSON around it takes the
    // request over the limit. The failure message is cut to 200 characters.
    const Answer huge = api().Call("PUT", "/v1/save", UploadBody(StoreText(3, server::kMaxBodyBytes), good), token);
    EXPECT_EQ(huge.status, 413) << huge.raw.substr(0, 200);
    const Answer list = api().Call("GET", "/v1/saves", "", token);
    ASSERT_EQ(list.body["saves"].size(), 1u) << list.raw;
    EXPECT_EQ(list.body["saves"][0]["id"], good);
    EXPECT_EQ(db_.Count("saves"), 1);
    // And the same base still works: nothing moved the newest copy.
    EXPECT_GT(api().Upload(token, 4, good), good);
}

// Someone else's copy gives the same 404 as an id that does not exist, so the answer does not
// reveal that the copy is there.
TEST_P(CloudApi, AnotherAccountsCopyReadsAsMissing) {
    const std::string mine = api().Register();
    const std::string theirs = api().Register();
    const int64_t their = api().Upload(theirs, 1, std::nullopt);
    const Answer a = api().Call("GET", "/v1/saves/" + std::to_string(their), "", mine);
    EXPECT_EQ(a.status, 404);
    EXPECT_EQ(a.raw.find("cloudTestMark"), std::string::npos);
    // Twenty digits are more than a 64-bit integer holds; such an id must read as missing and not
    // upset the server.
    EXPECT_EQ(api().Call("GET", "/v1/saves/99999999999999999999", "", mine).status, 404);
    EXPECT_EQ(api().Call("GET", "/v1/saves", "", mine).body["saves"].size(), 0u);
}

TEST_P(CloudApi, TheLastTenCopiesAreKept) {
    const std::string token = api().Register();
    std::vector<int64_t> ids;
    std::optional<int64_t> base;
    // The assignment inside the call makes each new copy the base of the next, as the conflict
    // check demands. Two uploads more than are kept push out marks 0 and 1, so ids[2] becomes the
    // oldest one left.
    for (int mark = 0; mark < server::kKeptCopies + 2; ++mark) ids.push_back(*(base = api().Upload(token, mark, base)));
    const Answer list = api().Call("GET", "/v1/saves", "", token);
    ASSERT_EQ(list.body["saves"].size(), size_t(server::kKeptCopies));
    // The list is newest first while ids is oldest first, so entry 0 matches the last id, entry 1
    // the one before it, and so on.
    for (int i = 0; i < server::kKeptCopies; ++i) EXPECT_EQ(list.body["saves"][i]["id"], ids[ids.size() - 1 - i]);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(api().Call("GET", "/v1/saves/" + std::to_string(ids[i]), "", token).status, 404);
    EXPECT_EQ(MarkOf(api().Call("GET", "/v1/saves/" + std::to_string(ids[2]), "", token).body["store"]), 2);
    // Counted in the table itself: old copies are deleted, not just left out of the list.
    EXPECT_EQ(db_.Count("saves"), server::kKeptCopies);
}

// Unlinking removes one device and leaves the account to the others; deleting the account removes
// its devices, copies and waiting codes. A second account stands by to show that nothing of its
// own is touched.
TEST_P(CloudApi, UnlinkEndsOneDeviceAndDeleteEndsTheAccount) {
    const std::string phone = api().Register();
    const std::string desktop = Link(NewCode(phone)).body["token"];
    api().Upload(phone, 1, std::nullopt);
    NewCode(phone);  // one left waiting

    EXPECT_EQ(api().Call("DELETE", "/v1/device", "", desktop).status, 204);
    EXPECT_EQ(api().Call("GET", "/v1/save", "", desktop).status, 401);
    EXPECT_EQ(api().Call("GET", "/v1/save", "", phone).status, 200);

    const std::string other = api().Register();
    api().Upload(other, 2, std::nullopt);
    EXPECT_EQ(api().Call("DELETE", "/v1/account", "", phone).status, 204);
    EXPECT_EQ(api().Call("GET", "/v1/save", "", phone).status, 401);
    EXPECT_EQ(db_.Count("saves"), 1);  // the other account's
    // The desktop's row went with the unlink and the phone's with the account, which leaves the
    // other account's device.
    EXPECT_EQ(db_.Count("devices"), 1);
    EXPECT_EQ(db_.Count("link_codes"), 0);
    EXPECT_EQ(db_.Count("accounts"), 1);
    EXPECT_EQ(MarkOf(api().Call("GET", "/v1/save", "", other).body["store"]), 2);
}

// In each of 12 rounds, 8 threads upload on the same base and then use the same link code. One
// must win each race and seven must be refused, whatever the timing.
TEST_P(CloudApi, DevicesRacingOnOneBaseOrOneCodeGetItOnce) {
    const std::string token = api().Register();
    int64_t base = api().Upload(token, 0, std::nullopt);
    constexpr int kRacers = 8, kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        // The losers cause up to seven failed links per round, all from one address. Without this
        // jump they would add up over the rounds and could turn the expected 403 into 429.
        server_->Advance(server::kLinkFailuresPerAddress.windowSeconds);  // new windows for the limits
        const std::string code = NewCode(token);
        // Sized before the threads start, so each writes only its own element and no lock is
        // needed. The checks wait until all threads are joined.
        std::vector<Answer> uploads(kRacers);
        std::vector<int> links(kRacers);
        std::vector<std::thread> racers;
        for (int i = 0; i < kRacers; ++i) {
            racers.emplace_back([&, i] {
                // A client per thread gives each racer its own connection, so the requests can
                // really overlap.
                Api own(server_->port());
                uploads[size_t(i)] = own.Call("PUT", "/v1/save", UploadBody(StoreText(i + 1), base), token);
                links[size_t(i)] = own.Call("POST", "/v1/link", json{{"code", code}}.dump()).status;
            });
        }
        for (auto& t : racers) t.join();
        const auto stored = std::find_if(uploads.begin(), uploads.end(), [](const Answer& a) { return a.status == 201; });
        ASSERT_NE(stored, uploads.end());
        EXPECT_EQ(std::count_if(uploads.begin(), uploads.end(), [](const Answer& a) { return a.status == 409; }),
                  kRacers - 1) << "round " << round;
        EXPECT_EQ(std::count(links.begin(), links.end(), 201), 1) << "round " << round;
        EXPECT_EQ(std::count(links.begin(), links.end(), 403), kRacers - 1) << "round " << round;
        // The winner's copy is now the newest, so the next round has to race on it. Changing base
        // is fine here, as the threads that read it by reference have been joined.
        base = stored->body["id"].get<int64_t>();
    }
    EXPECT_EQ(db_.Count("saves"), server::kKeptCopies);
    // One device from Register and one winner of the link code in each round: 1 + 12 = 13.
    EXPECT_EQ(db_.Count("devices"), 1 + kRounds);
}

TEST_P(CloudApi, TheSchemaIsKeptAcrossStartsAndANewerOneIsRefused) {
    const std::string token = api().Register();
    api().Upload(token, 7, std::nullopt);
    // The old server is gone before the new one opens the same database. The new one listens on
    // another port, so the client is replaced too.
    server_.reset();
    server_ = std::make_unique<InProcessServer>(db_.url);  // migrates nothing, loses nothing
    api_ = std::make_unique<Api>(server_->port());
    EXPECT_EQ(MarkOf(api().Call("GET", "/v1/save", "", token).body["store"]), 7);
    server_.reset();
    std::string error;
    // Marks the database as written by a later program. No server is running at this point.
    server::OpenSqlDatabase(db_.url, error)->Connect()->Run("UPDATE schema_version SET version = 99");
    try {
        // The constructor must throw before it touches data of a layout it does not know, and the
        // message must name the version it found.
        server::CloudStore store(server::OpenSqlDatabase(db_.url, error));
        ADD_FAILURE() << "a database of a newer schema was taken";
    } catch (const server::SqlUnavailable& e) {
        EXPECT_NE(std::string(e.what()).find("schema version 99"), std::string::npos) << e.what();
    }
}

// INSTANTIATE below: the Postgres cases run under with_postgres.sh (ctest's server_postgres).
INSTANTIATE_TEST_SUITE_P(Sqlite, CloudApi, testing::Values("Sqlite"), DatabaseName);
// The string serves twice: Fresh picks the database by it and DatabaseName uses it as the ending
// of the test names.
INSTANTIATE_TEST_SUITE_P(Postgres, CloudApi, testing::Values("Postgres"), DatabaseName);

}  // namespace
}  // namespace cloudtest
