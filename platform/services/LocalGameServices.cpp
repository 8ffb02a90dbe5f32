// Two files under <data folder>/game-services: achievements.txt (one id a line) and
// scores.txt ("board best last" a line), each rewritten whole when its content changes.
#include "platform/services/LocalGameServices.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/core.h>

#include "platform/os/DurableFile.h"

namespace services {
namespace {

// Keeps unlocked achievements and each board's best and last score in memory and mirrors them to
// disk. The constructor loads both files once; later reports and scores, accepted only after
// SignIn, change the memory first, set a changed flag and go through Write, which rewrites just
// the flagged files. With an empty folder nothing touches the disk.
constexpr const char* kFolder = "game-services";
constexpr const char* kAchievementsFile = "achievements.txt";
constexpr const char* kScoresFile = "scores.txt";

// Ids and board names are written one a line, so a line break or a blank in one is refused.
bool IsPlainName(const std::string& name) {
    // The cast keeps UTF-8 bytes above 0x7F, negative where char is signed, from counting as
    // control characters.
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
    });
}

}  // namespace

LocalGameServices::LocalGameServices(std::filesystem::path folder) : folder_(std::move(folder)) {
    // An empty path must stay empty, since Read and Write take that as the sign to skip the disk.
    if (!folder_.empty()) folder_ /= kFolder;
    Read();
}

os::Status LocalGameServices::SignIn() {
    if (!acceptsSignIn) return os::Status::Failed("the player did not sign in");
    signedIn_ = true;
    return os::Status::Done();
}

os::Status LocalGameServices::ReportProgress(const std::string& id, double percent) {
    if (!signedIn_) return os::Status::Failed("not signed in");
    if (!IsPlainName(id)) return os::Status::Failed(fmt::format("no such achievement \"{}\"", id));
    // Partial progress is not stored: 99.5 returns Done and unlocks nothing. A repeated id also
    // returns Done, before reaching Write.
    if (percent < 100 || std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end()) {
        return os::Status::Done();
    }
    unlocked_.push_back(id);
    achievementsChanged_ = true;
    return Write();
}

os::Status LocalGameServices::SubmitScore(const std::string& board, int64_t score) {
    if (!signedIn_) return os::Status::Failed("not signed in");
    if (!IsPlainName(board)) return os::Status::Failed(fmt::format("no such leaderboard \"{}\"", board));
    Board& b = boards_[board];
    const Board before = b;
    // A first score is taken as it is, so -5 can be a board's best.
    b.best = b.any ? std::max(b.best, score) : score;
    b.last = score;
    b.any = true;
    // With best 50 and last 30, another 30 changes nothing, but 40 changes last and so needs a
    // rewrite.
    if (!before.any || b.best != before.best || b.last != before.last) scoresChanged_ = true;
    // Called even without a change here, so a flag left set by a failed write gets another try.
    return Write();
}

int64_t LocalGameServices::BestScore(const std::string& board) const {
    const auto it = boards_.find(board);
    return it == boards_.end() ? 0 : it->second.best;
}

int64_t LocalGameServices::LastScore(const std::string& board) const {
    const auto it = boards_.find(board);
    return it == boards_.end() ? 0 : it->second.last;
}

// Unreadable lines are skipped: these files hold nothing the game cannot report again.
void LocalGameServices::Read() {
    if (folder_.empty()) return;
    std::ifstream achievements(folder_ / kAchievementsFile);
    for (std::string line; std::getline(achievements, line);) {
        if (IsPlainName(line) && std::find(unlocked_.begin(), unlocked_.end(), line) == unlocked_.end()) {
            unlocked_.push_back(line);
        }
    }
    std::ifstream scores(folder_ / kScoresFile);
    for (std::string line; std::getline(scores, line);) {
        std::istringstream fields(line);
        std::string board;
        Board b;
        // When a board is listed twice, the later line wins.
        if (fields >> board >> b.best >> b.last && IsPlainName(board)) {
            b.any = true;
            boards_[board] = b;
        }
    }
}

os::Status LocalGameServices::Write() {
    if (folder_.empty() || (!achievementsChanged_ && !scoresChanged_)) return os::Status::Done();
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return os::Status::Failed(fmt::format("cannot create {}: {}", folder_.string(), ec.message()));
    if (achievementsChanged_) {
        std::string achievements;
        for (const std::string& id : unlocked_) achievements += id + "\n";
        const os::Status status = os::WriteFileDurably(folder_ / kAchievementsFile, achievements);
        if (!status.ok) return status;
        // Cleared only after a successful write; a failure above returns with this flag still set
        // and the scores not yet tried.
        achievementsChanged_ = false;
    }
    if (scoresChanged_) {
        std::string scores;
        for (const auto& [board, b] : boards_) scores += fmt::format("{} {} {}\n", board, b.best, b.last);
        const os::Status status = os::WriteFileDurably(folder_ / kScoresFile, scores);
        if (!status.ok) return status;
        scoresChanged_ = false;
    }
    return os::Status::Done();
}

}  // namespace services
