// The cloud copy of the save: one game on every device of an account. The game plays and saves
// locally as ever; the copy follows. A full save that changed something goes up at most once a
// minute, and going to the background sends it at once; at the start the newer copy is taken.
// Each copy names the one it was made from (its base), so two devices never overwrite each other
// blindly: when both played since they last met, the player chooses, and the copy not kept
// becomes a local backup. Failures retry with a growing pause; a device the account has unlinked
// stops. Every answer arrives through the transport in a frame (net::HttpClient); nothing waits.
// The server's API is in docs/cloud.md.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/prefs/PreferenceStore.h"

namespace net {
struct HttpResponse;
}

namespace persistence {

// What the player is shown of one copy.
struct CopySummary {
    double money = 0;
    int32_t prestiges = 0;
    double playTime = 0;
};

// A copy the server holds: its meta, and its store text once downloaded.
struct CloudCopy {
    int64_t id = 0;
    std::string savedAt;
    CopySummary summary;
    std::string store;
};

enum class SyncStep {
    UpToDate,   // nothing to do
    Upload,     // only this device played since the last sync (or the server has nothing)
    TakeThere,  // only another device did: its copy replaces the game here
    Adopt,      // the server's newest is this device's own game (an answer lost on the way)
    Conflict,   // both did: the player chooses
};

// The conflict rule. `base`: the copy this device last synced (none before the first);
// `localChanged`: played here since then; `newest`: the server's newest copy (none: empty
// account); `newestIsLocal`: its store text is exactly this device's game.
SyncStep DecideSync(std::optional<int64_t> base, bool localChanged, const std::optional<CloudCopy>& newest,
                    bool newestIsLocal);

// Pauses between failed attempts: 5 s, doubling, at most 5 minutes; a success starts over.
class RetryDelay {
public:
    static constexpr double kFirst = 5;
    static constexpr double kLongest = 300;
    // The pause before the next attempt after one more failure.
    double Fail();
    void Succeed() { failures_ = 0; }
    int failures() const { return failures_; }

private:
    int failures_ = 0;
};

// The store's entries without the device's own link (the keys starting with keys::kCloudPrefix).
std::vector<engine::PrefEntry> GameEntries(const std::vector<engine::PrefEntry>& entries);
// A game the player chose here (a backup, a pasted save) is to replace the store's: the device
// keeps its link, and the chosen game counts as played here, so it goes up at the next sync.
std::vector<engine::PrefEntry> KeepingDeviceLink(const std::vector<engine::PrefEntry>& game,
                                                 const std::vector<engine::PrefEntry>& device);
// Money, prestiges and play time of a store's entries.
CopySummary SummaryOf(const std::vector<engine::PrefEntry>& entries);

class CloudSync : public engine::Component {
public:
    // Uploads after a full save come at most this often (seconds of real time).
    static constexpr double kUploadInterval = 60;

    static inline engine::Ref<CloudSync> Instance;
    // "cloud_base" when no copy has been synced (the server's ids start at 1).
    static constexpr int32_t kNoCopy = -1;

    enum class Notice {
        None,
        Linked,           // a code was accepted
        WrongCode,        // the server refused it (wrong, expired or used)
        TooManyTries,     // 429
        UnlinkedElsewhere,  // the server no longer knows this device (401): syncing stopped
        Refused,          // the server would not take this copy (400/413)
        NoServer,         // no address to talk to
    };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The player's actions.
    void SetServer(const std::string& address);
    // A code another device can link with; registers this device first when it has no account.
    void RequestCode();
    void Link(const std::string& code);
    void Unlink();
    void SyncNow();
    // Ends a conflict: keep this device's game (the other becomes a backup) or the other's (this
    // one becomes a backup, and the game restarts on the other's).
    bool Choose(bool keepHere, std::string& error);

    // From the save scheduler.
    void FullSaveCommitted();
    void GoingToBackground();

    // What the panel and the sim show.
    std::string Server() const;
    bool Linked() const;
    bool Busy() const { return requests_ > 0; }
    // Its start has run (and with it the start's sync was asked for).
    bool Started() const { return started_; }
    bool Failing() const { return retry_.failures() > 0; }
    double RetryIn() const;
    bool Pending() const;  // played here since the last copy went up
    std::string LastSync() const;
    const std::string& Code() const { return code_; }
    Notice notice() const { return notice_; }
    // During a conflict: this device's game and the other's.
    const std::optional<std::pair<CopySummary, CloudCopy>>& conflict() const { return conflict_; }

private:
    using Answer = std::function<void(const net::HttpResponse&)>;
    void Send(const char* method, const std::string& path, std::string body, bool withToken, Answer done);
    void Check();
    void FindSentCopy(const CloudCopy& newest);
    // Acts on the server's newest copy by the conflict rule.
    void Settle(const std::optional<CloudCopy>& newest);
    void Upload(std::optional<int64_t> base);
    void Take(const CloudCopy& copy);
    void Failed(const net::HttpResponse& response);
    void Succeeded();
    void RememberSynced(int64_t id, double playTime, const std::string& savedAt);
    // The device's link without a copy synced: before linking to an account, and when unlinked.
    void ForgetSyncedCopy();
    void Forget(Notice why);
    // Whether the answer ends the link (401) or is a failure to retry; true when it was handled.
    bool HandledAsFailure(const net::HttpResponse& response);
    std::vector<engine::PrefEntry> LocalGame() const;
    std::optional<int64_t> Base() const;
    bool LocalChanged() const;
    // Commits the link's keys, at once unless a save spread over frames is half written (then
    // in the first frame after it).
    void Commit();
    double Now() const;

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // answers for a destroyed game are dropped
    double savedPlayTime_ = 0;  // the play time the last full save committed
    int requests_ = 0;  // sent, their answers not yet applied
    bool commitWanted_ = false;
    bool started_ = false;
    bool taking_ = false;  // another device's copy replaces this game at its end
    RetryDelay retry_;
    std::optional<double> retryAt_;
    std::optional<double> lastUpload_;
    std::string code_;
    Notice notice_ = Notice::None;
    std::optional<std::pair<CopySummary, CloudCopy>> conflict_;
};

}  // namespace persistence
