// The one component that talks to the game services: a queue of achievement identifiers
// delivered one every 3 seconds once signed in, the money score every 10 seconds, and the
// achievements and leaderboard screens.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/AchievementChecks.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace services {
class LocalGameServices;
}

namespace game::services {

class SocialPlatforms : public engine::Component {
public:
    static inline engine::Ref<SocialPlatforms> Instance;
    static constexpr const char* kLeaderboard = "leaderboard_money";
    static constexpr double kSignInDelay = 3, kAchievementInterval = 3, kScoreInterval = 10;
    static constexpr double kEconomyCheckInterval = 15;

    // The two screens and their texts, wired by the scene.
    engine::Ref<engine::GameObject> achievementsPanel, leaderboardPanel;
    engine::Ref<engine::Text> achievementsText, leaderboardText;
    // The achievements screen's pages: a name and its count a line each, seven to a page.
    static constexpr int32_t kAchievementsPerPage = 7;
    int32_t achievementsPage = 0;
    engine::Ref<engine::Text> achievementsPageText;  // "1 / 3"
    void TurnAchievementsPage(int32_t by);

    SocialPlatforms();
    ~SocialPlatforms() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Queues `id` unless it waits in the queue already (so the queue stays small while the
    // player is signed out).
    void ReportAchievement(const std::string& id);
    void ReportAchievements(const std::vector<std::string>& ids);
    // Queues through the instance, when there is one (checks of other parts call this).
    static void Report(const std::vector<std::string>& ids);
    void ReportScore();
    void ShowLeaderBoardUI();
    void ShowAchivementsUI();
    void HideLeaderBoardUI();
    void HideAchivementsUI();
    bool UserAuthenticated() const;

    const std::deque<std::string>& achievementsToReport() const { return _achievementsToReport; }
    const ::services::LocalGameServices& platform() const { return *platform_; }

    // The score "leaderboard_money" takes: whole, saturating, 0 for not-a-number.
    static int64_t ScoreOf(double money);

private:
    engine::Routine StartUp();
    engine::Routine DeliverAchievements();
    engine::Routine ReportScores();
    engine::Routine CheckAchievementsCompletion();
    void Authenticate();
    void RefreshScreens();
    Deeds DeedsSoFar() const;
    std::string AchievementLines();

    std::deque<std::string> _achievementsToReport;
    std::unique_ptr<::services::LocalGameServices> platform_;
};

}  // namespace game::services
