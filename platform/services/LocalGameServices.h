// The game services of a desktop: a local sign-in, achievements and a money leaderboard kept
// as text files in the data folder (in memory when there is none). No network.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/os/Status.h"

namespace services {

class LocalGameServices {
public:
    // `folder` empty: nothing is written, everything lives as long as this object.
    explicit LocalGameServices(std::filesystem::path folder);

    // Whether a sign-in is accepted (a test can play a player who refuses or has no account).
    static inline bool acceptsSignIn = true;
    static constexpr const char* kPlayerName = "Local player";

    os::Status SignIn();
    bool signedIn() const { return signedIn_; }

    // Progress 100 unlocks the achievement; it is kept once.
    os::Status ReportProgress(const std::string& id, double percent);
    os::Status SubmitScore(const std::string& board, int64_t score);

    // Unlocked achievements in the order they were first reported.
    const std::vector<std::string>& unlocked() const { return unlocked_; }
    // The best and the last score of a board; 0 when none was submitted.
    int64_t BestScore(const std::string& board) const;
    int64_t LastScore(const std::string& board) const;

private:
    struct Board {
        int64_t best = 0, last = 0;
        bool any = false;
    };
    void Read();
    // Rewrites the files whose content changed since they were last written; a file that
    // could not be written stays marked and goes again with the next change.
    os::Status Write();

    std::filesystem::path folder_;
    bool achievementsChanged_ = false, scoresChanged_ = false;
    bool signedIn_ = false;
    std::vector<std::string> unlocked_;
    std::map<std::string, Board> boards_;
};

}  // namespace services
