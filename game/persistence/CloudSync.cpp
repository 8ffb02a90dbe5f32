// The cloud save's state machine over the transport; the API it speaks is in docs/cloud.md.
#include "game/persistence/CloudSync.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "game/persistence/NumberText.h"
#include "game/persistence/PlayTime.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/SaveBackups.h"
#include "game/persistence/SavingScript.h"
#include "game/persistence/StoreText.h"
#include "platform/net/HttpClient.h"

#ifndef VOLTMERE_CLOUD_SERVER
// The build may define its own default; it applies while the preferences hold no address.
#define VOLTMERE_CLOUD_SERVER ""
#endif

namespace persistence {
namespace {

using Json = nlohmann::json;

// Searching backwards from position 0 can only match at the start, so this is a prefix test that
// does not scan the whole key.
bool IsCloudKey(const std::string& key) { return key.rfind(keys::kCloudPrefix, 0) == 0; }

// Parsing runs without exceptions: malformed text gives a discarded value, and valid JSON that is
// not an object is turned down too, so callers can look up fields directly.
std::optional<Json> ParseBody(const std::string& body) {
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// A copy's meta (and store, when the answer has one); nullopt when the answer is not one.
std::optional<CloudCopy> ReadCopy(const Json& body) {
    // The id is the one field a copy cannot do without. Elements of a list of copies arrive here
    // unchecked; contains() is false for anything but an object, so those give nullopt too.
    if (!body.contains("id") || !body["id"].is_number_integer()) return std::nullopt;
    CloudCopy copy;
    copy.id = body["id"].get<int64_t>();
    copy.savedAt = body.value("savedAt", std::string());
    // A missing or mistyped summary field keeps its default instead of spoiling the whole copy.
    if (body.contains("money") && body["money"].is_number()) copy.summary.money = body["money"].get<double>();
    if (body.contains("prestiges") && body["prestiges"].is_number_integer()) {
        copy.summary.prestiges = body["prestiges"].get<int32_t>();
    }
    if (body.contains("playTime") && body["playTime"].is_number()) copy.summary.playTime = body["playTime"].get<double>();
    if (body.contains("store") && body["store"].is_string()) copy.store = body["store"].get<std::string>();
    return copy;
}

// JSON has no NaN or infinity and the library would write null for them, so they go up as 0.
double Finite(double value) { return std::isfinite(value) ? value : 0; }

}  // namespace

// The base is the id of the copy this device last synced with. With base 7, newest 7 and local
// play the answer is Upload; with newest 9 it is Conflict after local play and TakeThere without.
// An empty base equals no id, so a freshly linked device treats an existing copy as another
// device's.
SyncStep DecideSync(std::optional<int64_t> base, bool localChanged, const std::optional<CloudCopy>& newest,
                    bool newestIsLocal) {
    if (!newest) return localChanged ? SyncStep::Upload : SyncStep::UpToDate;
    // Equal content is tested before the ids, so a game that is already up there is only noted and
    // neither uploaded again nor reported as a conflict.
    if (newestIsLocal) return newest->id == base ? SyncStep::UpToDate : SyncStep::Adopt;
    if (newest->id == base) return localChanged ? SyncStep::Upload : SyncStep::UpToDate;
    return localChanged ? SyncStep::Conflict : SyncStep::TakeThere;
}

double RetryDelay::Fail() {
    // Doubles with each failure in a row: kFirst, then 2 and 4 times kFirst, never above kLongest.
    // The exponent stops at 16, which keeps the power finite however long the server stays away.
    const double pause = kFirst * std::pow(2.0, std::min(failures_, 16));
    ++failures_;
    return std::min(pause, kLongest);
}

// Drops the entries that tie this device to the server, its token among them, so they are neither
// uploaded nor compared.
std::vector<engine::PrefEntry> GameEntries(const std::vector<engine::PrefEntry>& entries) {
    std::vector<engine::PrefEntry> game;
    for (const engine::PrefEntry& e : entries) {
        if (!IsCloudKey(e.key)) game.push_back(e);
    }
    return game;
}

std::vector<engine::PrefEntry> KeepingDeviceLink(const std::vector<engine::PrefEntry>& game,
                                                 const std::vector<engine::PrefEntry>& device) {
    std::vector<engine::PrefEntry> entries = GameEntries(game);
    for (const engine::PrefEntry& e : device) {
        // The synced play time describes the game being replaced, so it does not carry over; Take
        // writes the one that fits the new copy.
        if (IsCloudKey(e.key) && e.key != keys::kCloudSyncedPlayTime) entries.push_back(e);
    }
    // The device's entries were appended at the end, so the key order has to be restored.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return entries;
}

// An entry that is missing or of another type leaves its default. Money is stored as text, the
// prestige count as an integer.
CopySummary SummaryOf(const std::vector<engine::PrefEntry>& entries) {
    CopySummary summary;
    summary.playTime = StoredPlayTime(entries);
    for (const engine::PrefEntry& e : entries) {
        if (e.key == "Money") {
            if (const auto* text = std::get_if<std::string>(&e.value)) summary.money = ParseNumberText(*text);
        } else if (e.key == keys::kPrestidge) {
            if (const auto* count = std::get_if<int32_t>(&e.value)) summary.prestiges = *count;
        }
    }
    return summary;
}

// --- the component ----------------------------------------------------------------------------

void CloudSync::Awake() {
    Instance = this;
    if (const engine::PreferenceStore* prefs = engine().services().prefs) {
        // Read from the store so that LocalChanged can tell about play from an earlier session
        // before this one has made a full save.
        savedPlayTime_ = ParseNumberText(prefs->GetString(keys::kPlayTime, "0"));
    }
}

void CloudSync::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
    // Answers still on their way hold a weak pointer to this; once it has expired they return
    // without touching the destroyed component.
    alive_.reset();
}

void CloudSync::Start() {
    started_ = true;
    if (Linked()) Check();
}

void CloudSync::Update() {
    // Catches up on a commit that was put off because a save was under way.
    if (commitWanted_) Commit();
    if (net::HttpClient* http = engine().services().http) http->Deliver();
    if (retryAt_ && Now() >= *retryAt_ && !Busy()) {
        // Cleared before the check, so that a new failure can set the next time. While a request
        // is out the time stays set and is looked at again next frame.
        retryAt_.reset();
        if (Linked()) Check();
    }
}

double CloudSync::Now() const { return engine().clock().realtimeSinceStartup(); }

// Request paths begin with a slash, so trailing ones are cut from the address: "host//" becomes
// "host", and Send asks for "host/v1/save".
std::string CloudSync::Server() const {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    std::string server = prefs ? prefs->GetString(keys::kCloudServer, VOLTMERE_CLOUD_SERVER) : VOLTMERE_CLOUD_SERVER;
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server;
}

bool CloudSync::Linked() const {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    return prefs && !Server().empty() && !prefs->GetString(keys::kCloudToken).empty();
}

std::optional<int64_t> CloudSync::Base() const {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    const int32_t base = prefs ? prefs->GetInt(keys::kCloudBase, kNoCopy) : kNoCopy;
    if (base == kNoCopy) return std::nullopt;
    return base;
}

// Reads the committed entries, not those set since, so a half-written save cannot go up. Needs a
// store; callers get here only once Linked() has held.
std::vector<engine::PrefEntry> CloudSync::LocalGame() const {
    return GameEntries(engine().services().prefs->CommittedEntries());
}

bool CloudSync::LocalChanged() const {
    const engine::PreferenceStore& prefs = *engine().services().prefs;
    // Play time stands for change: synced at 3600 and saved at 3720 means there is something new.
    // Equal times mean unchanged, even if other entries differ.
    return savedPlayTime_ > ParseNumberText(prefs.GetString(keys::kCloudSyncedPlayTime, "0"));
}

bool CloudSync::Pending() const { return Linked() && LocalChanged(); }

std::string CloudSync::LastSync() const {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    return prefs ? prefs->GetString(keys::kCloudLastSync) : std::string();
}

// A retry that is due but held up by another request counts as 0, not as a negative time.
double CloudSync::RetryIn() const { return retryAt_ ? std::max(0.0, *retryAt_ - Now()) : 0; }

// Without a client or an address only the notice is set and done is never called, so nothing that
// must happen may be left to done alone.
void CloudSync::Send(const char* method, const std::string& path, std::string body, bool withToken, Answer done) {
    net::HttpClient* http = engine().services().http;
    if (!http || Server().empty()) {
        notice_ = Notice::NoServer;
        return;
    }
    net::HttpRequest request;
    request.method = method;
    request.url = Server() + path;
    request.body = std::move(body);
    if (withToken) request.bearerToken = engine().services().prefs->GetString(keys::kCloudToken);
    ++requests_;
    http->Send(std::move(request), [alive = std::weak_ptr<int>(alive_), this, done = std::move(done)](const net::HttpResponse& r) {
        if (alive.expired()) return;
        // Counted down before done runs, so a follow-up request started inside done is counted on
        // its own.
        --requests_;
        done(r);
    });
}

void CloudSync::Commit() {
    const game::SavingScript* saving = game::SavingScript::Instance.get();
    // Saving in the middle of SavingScript's save could make a partly written game durable. The
    // wish is kept instead, and Update tries again each frame until the save is over.
    commitWanted_ = saving && saving->SaveUnderWay();
    if (!commitWanted_) engine().services().prefs->Save();
}

// True means the answer is dealt with and the caller must stop. A 401 ends the link; no answer
// (status 0), 429 and 5xx schedule a retry. Other codes, such as 404 or 409, mean something
// different to each request and are left to the caller.
bool CloudSync::HandledAsFailure(const net::HttpResponse& response) {
    if (response.status == 401) {
        engine::Log::Warn("cloud: the server no longer knows this device; syncing stopped");
        Forget(Notice::UnlinkedElsewhere);
        return true;
    }
    if (response.status == 0 || response.status == 429 || response.status >= 500) {
        Failed(response);
        return true;
    }
    return false;
}

void CloudSync::Failed(const net::HttpResponse& response) {
    double pause = retry_.Fail();
    if (response.status == 429) {
        notice_ = Notice::TooManyTries;
        // The longer wait wins: with 30 s from the backoff and 120 s asked for by the server, it
        // is 120.
        pause = std::max(pause, double(response.retryAfterSeconds));
    }
    // What runs at that time is a Check, not the failed request, so a failed upload is decided
    // afresh against the newest copy.
    retryAt_ = Now() + pause;
    engine::Log::Info("cloud: {} ({}); trying again in {} s", response.status == 0 ? response.failure : "answer",
                      response.status, pause);
}

void CloudSync::Succeeded() {
    retry_.Succeed();
    retryAt_.reset();
}

// Takes the play time of the copy itself, not the current one, so later play still counts as a
// change. Only sets the entries; a later Commit makes them durable.
void CloudSync::RememberSynced(int64_t id, double playTime, const std::string& savedAt) {
    engine::PreferenceStore& prefs = *engine().services().prefs;
    prefs.SetInt(keys::kCloudBase, int32_t(id));
    prefs.SetString(keys::kCloudSyncedPlayTime, FormatNumberText(playTime));
    prefs.SetString(keys::kCloudLastSync, savedAt);
}

// Afterwards Base() is empty and the synced play time 0, so any saved play counts as a local
// change.
void CloudSync::ForgetSyncedCopy() {
    // Emptied rather than deleted: the game never deletes a key.
    engine::PreferenceStore& prefs = *engine().services().prefs;
    prefs.SetInt(keys::kCloudBase, kNoCopy);
    prefs.SetString(keys::kCloudSyncedPlayTime, "0");
    prefs.SetString(keys::kCloudLastSync, {});
    prefs.SetString(keys::kCloudSent, {});
}

void CloudSync::Forget(Notice why) {
    engine::PreferenceStore& prefs = *engine().services().prefs;
    // An empty token is what makes Linked() false. The server address stays, so linking again does
    // not need it typed anew.
    prefs.SetString(keys::kCloudToken, {});
    ForgetSyncedCopy();
    retry_.Succeed();
    retryAt_.reset();
    conflict_.reset();
    code_.clear();
    notice_ = why;
    Commit();
}

void CloudSync::SetServer(const std::string& address) {
    engine().services().prefs->SetString(keys::kCloudServer, address);
    // A wait earned by the old address must not hold back the new one.
    Succeeded();
    Commit();
}

void CloudSync::SyncNow() {
    // Has to come before the Linked() test, which also fails without a server and would return
    // without the notice.
    if (Server().empty()) notice_ = Notice::NoServer;
    if (!Linked()) return;
    if (Busy() || conflict_) return;
    // The player's request does not sit out the wait. The failure count stays, so another failure
    // goes on with the longer pauses.
    retryAt_.reset();
    Check();
}

void CloudSync::Check() {
    Send("GET", "/v1/save", {}, true, [this](const net::HttpResponse& r) {
        if (HandledAsFailure(r)) return;
        std::optional<CloudCopy> newest;
        if (r.status == 200) {
            const std::optional<Json> body = ParseBody(r.body);
            if (body) newest = ReadCopy(*body);
            if (!newest) {
                // An unreadable answer is a failure, not an empty server: going on without a copy
                // could upload over one that exists. Only a 404 means there is none yet.
                Failed(r);
                return;
            }
        } else if (r.status != 404) {
            Failed(r);
            return;
        }
        Succeeded();
        const engine::PreferenceStore& prefs = *engine().services().prefs;
        const bool unconfirmed = !prefs.GetString(keys::kCloudSent).empty();
        // The newest copy may be this device's own upload whose answer was lost. With base 7, that
        // upload stored as 8 and more play since, Settle would report a conflict of the game with
        // itself, so the sent copy is looked for first.
        if (newest && newest->id != Base() && unconfirmed && LocalChanged()) {
            FindSentCopy(*newest);
            return;
        }
        Settle(newest);
    });
}

void CloudSync::FindSentCopy(const CloudCopy& newest) {
    // A copy went up as the game closed and its answer was lost: it may be among the newest.
    Send("GET", "/v1/saves", {}, true, [this, newest](const net::HttpResponse& r) {
        if (HandledAsFailure(r)) return;
        engine::PreferenceStore& prefs = *engine().services().prefs;
        const double sent = ParseNumberText(prefs.GetString(keys::kCloudSent, "0"));
        const std::optional<Json> body = ParseBody(r.body);
        if (r.status == 200 && body && body->contains("saves") && (*body)["saves"].is_array()) {
            for (const Json& meta : (*body)["saves"]) {
                const std::optional<CloudCopy> copy = ReadCopy(meta);
                // The sent copy is recognised by its exact play time, the value Upload noted
                // before sending.
                if (!copy || copy->summary.playTime != sent) continue;
                RememberSynced(copy->id, sent, copy->savedAt);
                break;
            }
        }
        // Cleared whether or not the copy was found, so the search is not repeated. After a
        // failure handled above it stays, and the next Check searches again.
        prefs.SetString(keys::kCloudSent, {});
        // Settle reads the base anew. If the sent copy was 8 and another device has since stored
        // 9, a game not played further now takes 9 instead of reporting a conflict.
        Settle(newest);
    });
}

void CloudSync::Settle(const std::optional<CloudCopy>& newest) {
    const std::vector<engine::PrefEntry> local = LocalGame();
    // Compared as encoded text, so equality covers all game entries and not just the summary.
    const bool isLocal = newest && newest->store == EncodeStoreText(local);
    switch (DecideSync(Base(), LocalChanged(), newest, isLocal)) {
        case SyncStep::UpToDate: break;
        case SyncStep::Upload: Upload(newest ? std::optional<int64_t>(newest->id) : std::nullopt); break;
        case SyncStep::Adopt:
            RememberSynced(newest->id, newest->summary.playTime, newest->savedAt);
            Commit();
            break;
        case SyncStep::TakeThere: Take(*newest); break;
        case SyncStep::Conflict:
            engine::Log::Info("cloud: both devices played since they last met; the player chooses");
            // While this is set, SyncNow and the automatic uploads hold still, so the copy the
            // player is asked about is not overtaken from here.
            conflict_ = std::pair{SummaryOf(local), *newest};
            break;
    }
}

void CloudSync::Upload(std::optional<int64_t> base) {
    const std::vector<engine::PrefEntry> local = LocalGame();
    const CopySummary summary = SummaryOf(local);
    Json body = {{"store", EncodeStoreText(local)},
                 {"base", base ? Json(*base) : Json(nullptr)},
                 {"playTime", Finite(summary.playTime)},
                 {"money", Finite(summary.money)},
                 {"prestiges", summary.prestiges}};
    // Set on sending, so an upload that is refused also counts towards the interval in
    // FullSaveCommitted.
    lastUpload_ = Now();
    // Kept until the answer comes: a game closing now may never hear it (FindSentCopy).
    engine().services().prefs->SetString(keys::kCloudSent, FormatNumberText(summary.playTime));
    // The play time is captured as sent. If 3600 goes up and the game saves at 3660 before the
    // answer, 3600 is remembered and the last minute still counts as unsynced.
    Send("PUT", "/v1/save", body.dump(), true, [this, playTime = summary.playTime](const net::HttpResponse& r) {
        if (HandledAsFailure(r)) return;
        if (r.status == 409) {
            Check();  // another device went first: the newest decides
            return;
        }
        const std::optional<Json> answer = ParseBody(r.body);
        if (r.status != 201 || !answer || !answer->contains("id") || !(*answer)["id"].is_number_integer()) {
            engine::Log::Warn("cloud: the server refused this copy ({})", r.status);
            // A refusal schedules no retry, since the same copy would likely be refused again.
            notice_ = Notice::Refused;
            return;
        }
        Succeeded();
        engine().services().prefs->SetString(keys::kCloudSent, {});
        RememberSynced((*answer)["id"].get<int64_t>(), playTime, answer->value("savedAt", std::string()));
        Commit();
    });
}

void CloudSync::Take(const CloudCopy& copy) {
    std::vector<engine::PrefEntry> entries;
    std::string error;
    // Decoded before anything is touched, so a copy that cannot be read leaves the running game as
    // it is.
    if (!DecodeReplacementStore(copy.store, entries, error)) {
        engine::Log::Warn("cloud: the server's copy {} cannot be played: {}", copy.id, error);
        notice_ = Notice::Refused;
        return;
    }
    engine::Services& services = engine().services();
    if (!services.restartGame || !services.clock) return;
    // The device keeps its own link; the copy brings the game, synced as it is.
    engine::PreferenceStore scratch;
    // The new set of entries is put together in a store of its own; the real one stays unchanged
    // until the restart runs ReplaceSave.
    scratch.ReplaceAll(KeepingDeviceLink(entries, services.prefs->Entries()));
    scratch.SetInt(keys::kCloudBase, int32_t(copy.id));
    scratch.SetString(keys::kCloudSyncedPlayTime, FormatNumberText(copy.summary.playTime));
    scratch.SetString(keys::kCloudLastSync, copy.savedAt);
    engine::Log::Info("cloud: taking copy {} from another device", copy.id);
    taking_ = true;  // this game is on its way out: nothing of it goes up
    // The closure captures what it needs by value and not this, so it does not depend on the
    // component still being there.
    services.restartGame([store = services.prefs, folder = services.dataFolder, clock = services.clock,
                          entries = scratch.Entries()] { ReplaceSave(*store, folder, *clock, entries); });
}

// On false, error says why, and a conflict that was open stays open for another try.
bool CloudSync::Choose(bool keepHere, std::string& error) {
    if (!conflict_) {
        error = "there is no conflict to settle";
        return false;
    }
    // Copied because conflict_ is reset before the copy is used.
    const CloudCopy there = conflict_->second;
    if (!keepHere) {
        conflict_.reset();
        Take(there);
        return true;
    }
    const engine::Services& services = engine().services();
    std::vector<engine::PrefEntry> entries;
    if (!DecodeReplacementStore(there.store, entries, error)) return false;
    if (!services.dataFolder.empty() && services.clock) {
        // The game the player turns down is first kept as a backup on this device; if that fails,
        // nothing is uploaded over it.
        const os::Status kept = SaveBackups(services.dataFolder, *services.clock).Take(entries);
        if (!kept.ok) {
            error = "the other copy could not be kept as a backup: " + kept.message;
            return false;
        }
    }
    conflict_.reset();
    // Names the other copy as the base, so the server sees this game as its successor. With the
    // old base 7 and their copy 9 the upload would be out of date and could be answered with 409.
    Upload(there.id);
    return true;
}

void CloudSync::RequestCode() {
    if (Busy()) return;
    // The old code goes at once, so the panel does not show it while a new one is on its way.
    code_.clear();
    auto askCode = [this] {
        Send("POST", "/v1/link-codes", "{}", true, [this](const net::HttpResponse& r) {
            if (HandledAsFailure(r)) return;
            const std::optional<Json> body = ParseBody(r.body);
            if (r.status == 201 && body && body->contains("code") && (*body)["code"].is_string()) {
                code_ = (*body)["code"].get<std::string>();
            }
        });
    };
    if (Linked()) {
        askCode();
        return;
    }
    // A device without a link registers first, and therefore sends no token.
    Send("POST", "/v1/devices", "{}", false, [this, askCode](const net::HttpResponse& r) {
        if (HandledAsFailure(r)) return;
        const std::optional<Json> body = ParseBody(r.body);
        if (r.status != 201 || !body || !body->contains("token") || !(*body)["token"].is_string()) return;
        // Must be stored before askCode and Check, because Send reads the token from the
        // preferences.
        engine().services().prefs->SetString(keys::kCloudToken, (*body)["token"].get<std::string>());
        Commit();
        askCode();
        Check();
    });
}

void CloudSync::Link(const std::string& code) {
    if (Busy()) return;
    Send("POST", "/v1/link", Json{{"code", code}}.dump(), false, [this](const net::HttpResponse& r) {
        if (r.status == 403) {
            notice_ = Notice::WrongCode;
            return;
        }
        if (r.status == 429) {
            // No retry is scheduled: it would only run a Check and not send the code again, so the
            // player has to enter it once more.
            notice_ = Notice::TooManyTries;
            return;
        }
        const std::optional<Json> body = ParseBody(r.body);
        if (r.status != 201 || !body || !body->contains("token") || !(*body)["token"].is_string()) {
            Failed(r);
            return;
        }
        // A base from an earlier link means nothing here. Without it, a different game on the
        // server and local play lead to a conflict, so neither is overwritten unasked.
        ForgetSyncedCopy();
        engine().services().prefs->SetString(keys::kCloudToken, (*body)["token"].get<std::string>());
        notice_ = Notice::Linked;
        Commit();
        Check();
    });
}

void CloudSync::Unlink() {
    if (!Linked()) return;
    // Told to the server when it can be reached; forgotten here either way.
    Send("DELETE", "/v1/device", {}, true, [](const net::HttpResponse&) {});
    // Comes after the request, which reads the token when it is sent; the other way round it would
    // carry an empty one.
    Forget(Notice::None);
}

void CloudSync::FullSaveCommitted() {
    // Updated before the early returns, so play saved while a request is out or a conflict is open
    // still shows in Pending() and goes up later.
    savedPlayTime_ = ParseNumberText(engine().services().prefs->GetString(keys::kPlayTime, "0"));
    if (!Linked() || Busy() || conflict_ || retryAt_ || taking_) return;
    // Play skipped here is not lost: it stays a local change and goes up with the first full save
    // after the interval.
    if (lastUpload_ && Now() - *lastUpload_ < kUploadInterval) return;
    if (LocalChanged()) Upload(Base());
}

void CloudSync::GoingToBackground() {
    // Unlike after a full save, neither the upload interval nor a pending retry holds this back,
    // as the game may not get another chance to send.
    if (Linked() && !Busy() && !conflict_ && !taking_ && LocalChanged()) Upload(Base());
}

}  // namespace persistence
