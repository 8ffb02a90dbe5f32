// Reporting to the game services. Every platform error is logged and dropped.
#include "game/services/SocialPlatforms.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/map/GameData.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/ResearchGUI.h"
#include "game/services/AchievementChecks.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "platform/services/LocalGameServices.h"

namespace game::services {

SocialPlatforms::SocialPlatforms() = default;
SocialPlatforms::~SocialPlatforms() = default;

// Creates the platform before anything else here runs, because UserAuthenticated and
// RefreshScreens use platform_ without a null test.
void SocialPlatforms::Awake() {
    Instance = this;
    platform_ = std::make_unique<::services::LocalGameServices>(engine().services().dataFolder);
    // The upgrade-level check runs at the end of every upgrade-price update.
    if (StatsManager* stats = StatsManager::Instance.get()) {
        // Goes through the static Report, so a call made when no instance is left does nothing.
        // The hook is set only if the StatsManager already exists at this point.
        stats->afterUpgradePrices = [stats] { Report(UpgradeLevelAchievements(*stats)); };
    }
}

void SocialPlatforms::Start() {
    StartRoutine(StartUp());
    // Runs from the start, without waiting for sign-in, so achievements earned while signed out
    // gather in the queue.
    StartRoutine(CheckAchievementsCompletion());
}

void SocialPlatforms::OnDestroy() {
    // Takes back the hook set in Awake, so upgrade-price updates no longer report from here.
    if (StatsManager* stats = StatsManager::Instance.get()) stats->afterUpgradePrices = nullptr;
}

void SocialPlatforms::ReportAchievement(const std::string& id) {
    // Only identifiers still waiting are compared. A delivered one has left the queue, so a later
    // check can queue it again.
    if (std::find(_achievementsToReport.begin(), _achievementsToReport.end(), id) != _achievementsToReport.end()) return;
    _achievementsToReport.push_back(id);
}

void SocialPlatforms::ReportAchievements(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) ReportAchievement(id);
}

void SocialPlatforms::Report(const std::vector<std::string>& ids) {
    // With no instance the identifiers are dropped, not kept for later.
    if (SocialPlatforms* social = Instance.get()) social->ReportAchievements(ids);
}

namespace {
// Counts in the short form without decimals ("12 / 50", "42 / 100k"): a line stays short enough
// for the narrow screen, and the money's cents are no progress.
std::string CountText(double n) { return IntegerSystem(std::floor(n), false); }
}  // namespace

int64_t SocialPlatforms::ScoreOf(double money) {
    // Must come first: not-a-number fails both range tests below and would reach the cast, whose
    // result is then undefined.
    if (std::isnan(money)) return 0;
    // 2^63 is exactly representable; everything from there up saturates.
    if (money >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    // The lower bound itself is representable in both types, so including it gives the same value
    // as the cast would.
    if (money <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    // Now in range, the cast drops the fraction towards zero: 1234.99 gives 1234 and -0.5 gives 0.
    return static_cast<int64_t>(money);
}

void SocialPlatforms::ReportScore() {
    if (!UserAuthenticated()) return;
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    const os::Status status = platform_->SubmitScore(kLeaderboard, ScoreOf(stats->money));
    if (status.ok) {
        engine::Log::Info("Request to submit score finished successfully.");
    } else {
        engine::Log::Warn("Request to submit score failed with error: {}", status.message);
    }
    // Runs after a failed submission too; only the early returns above skip it.
    RefreshScreens();
}

void SocialPlatforms::ShowLeaderBoardUI() {
    // While signed out, the press only tries to sign in. The panel stays closed, and it takes
    // another press to open it.
    if (!UserAuthenticated()) return Authenticate();
    ReportScore();
    // Still needed after ReportScore, which returns without refreshing when there is no
    // StatsManager.
    RefreshScreens();
    if (engine::GameObject* panel = leaderboardPanel.get()) panel->SetActive(true);
}

void SocialPlatforms::ShowAchivementsUI() {
    if (!UserAuthenticated()) return Authenticate();
    RefreshScreens();
    if (engine::GameObject* panel = achievementsPanel.get()) panel->SetActive(true);
}

void SocialPlatforms::HideLeaderBoardUI() {
    if (engine::GameObject* panel = leaderboardPanel.get()) panel->SetActive(false);
}

void SocialPlatforms::HideAchivementsUI() {
    if (engine::GameObject* panel = achievementsPanel.get()) panel->SetActive(false);
}

bool SocialPlatforms::UserAuthenticated() const { return platform_->signedIn(); }

void SocialPlatforms::Authenticate() {
    // The result is known as soon as the call returns. A failure is only logged; the next attempt
    // comes when the player opens one of the two screens.
    const os::Status status = platform_->SignIn();
    engine::Log::Info("Received auth status change event");
    if (!status.ok) {
        engine::Log::Info("Failed login with error : {}", status.message);
        return;
    }
    engine::Log::Info("Auth status: signed in");
    engine::Log::Info("Local player: {}", ::services::LocalGameServices::kPlayerName);
}

engine::Routine SocialPlatforms::StartUp() {
    co_await engine::NextFrame();
    co_await engine::Wait(kSignInDelay);
    Authenticate();
    co_await engine::NextFrame();
    // Both loops start even if sign-in failed. They test for it on each round, so a later sign-in
    // from a screen's button gets them working without a restart.
    StartRoutine(DeliverAchievements());
    StartRoutine(ReportScores());
}

engine::Routine SocialPlatforms::DeliverAchievements() {
    for (;;) {
        // Waiting first in the loop lets the `continue` below pace itself too. One identifier goes
        // out per round, so five queued ones need five intervals.
        co_await engine::Wait(kAchievementInterval);
        // An open achievements screen follows the progress too.
        const engine::GameObject* open = achievementsPanel.get();
        if (open && open->activeSelf()) RefreshScreens();
        // While signed out the queue is left untouched, so its identifiers wait for a later round.
        if (!UserAuthenticated() || _achievementsToReport.empty()) continue;
        // A copy, not a reference, since pop_front destroys the element before the identifier is
        // used.
        const std::string id = _achievementsToReport.front();
        // Removed before the outcome is known: a failed report is not retried from the queue and
        // returns only when some check queues it again.
        _achievementsToReport.pop_front();
        const os::Status status = platform_->ReportProgress(id, 100);
        if (!status.ok) engine::Log::Info("Request to submit achievement failed with error: {}", status.message);
        RefreshScreens();
    }
}

engine::Routine SocialPlatforms::ReportScores() {
    for (;;) {
        co_await engine::Wait(kScoreInterval);
        ReportScore();
    }
}

// Belongs to the economy; it lives here so the economy needs to know nothing of the services.
engine::Routine SocialPlatforms::CheckAchievementsCompletion() {
    for (;;) {
        co_await engine::Wait(kEconomyCheckInterval);
        const StatsManager* stats = StatsManager::Instance.get();
        const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
        const engine::PreferenceStore* prefs = engine().services().prefs;
        // Without the economy the round is skipped, while a missing GUI or preference store merely
        // counts as 0 below.
        if (!stats) continue;
        const int32_t prestiges = prefs ? prefs->GetInt(persistence::keys::kPrestidge, 0) : 0;
        ReportAchievements(EconomyAchievements(stats->money, gui ? gui->currentMoneyGain : 0, prestiges));
    }
}

Deeds SocialPlatforms::DeedsSoFar() const {
    // Whatever part of the game is absent leaves its fields at the defaults of Deeds.
    Deeds d;
    if (const StatsManager* stats = StatsManager::Instance.get()) {
        d.money = stats->money;
        d.windTurbineClicks = stats->achiv_windTurbineClicks;
        d.highestLevel = HighestUpgradeLevel(*stats);
    }
    if (const Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) d.currentMoneyGain = gui->currentMoneyGain;
    if (const engine::PreferenceStore* prefs = engine().services().prefs) {
        d.prestiges = prefs->GetInt(persistence::keys::kPrestidge, 0);
    }
    if (const ResearchGUI* research = ResearchGUI::Instance.get()) {
        d.technologies = int32_t(research->unlockedTech.size()) - 1;  // technology 0 is no research
        // Skips the first entry as the total above does: with 21 entries, 5 of them set after the
        // first, the result is 5 of 20.
        d.researched = int32_t(std::count(research->unlockedTech.begin() + 1, research->unlockedTech.end(), 1));
    }
    if (const GameData* data = GameData::data.get()) {
        d.unlockedAreas = int32_t(std::count(data->unlockedAreas.begin(), data->unlockedAreas.end(), 1));
        // The size test guards the index. This area is also included in the count above.
        d.specialArea = data->unlockedAreas.size() > 8 && data->unlockedAreas[8] == 1;
    }
    return d;
}

// Every achievement, earned or not, on pages: the earned ones first with a tick, then the others,
// each group in the order of the checks; under each name the count so far against the mark.
std::string SocialPlatforms::AchievementLines() {
    const std::vector<std::string>& unlocked = platform_->unlocked();
    std::vector<AchievementProgress> all = AchievementsProgress(DeedsSoFar());
    const auto earned = [&unlocked](const AchievementProgress& a) {
        return std::find(unlocked.begin(), unlocked.end(), a.id) != unlocked.end();
    };
    // Everything before firstOpen is earned. The loop below compares positions with it, so `all`
    // must not be reordered or resized from here on.
    const auto firstOpen = std::stable_partition(all.begin(), all.end(), earned);
    // Rounds up: 14 achievements give 20 / 7 = 2 pages, 15 give 21 / 7 = 3.
    const auto pages = int32_t((all.size() + kAchievementsPerPage - 1) / kAchievementsPerPage);
    // Written back to the member, so turning past either end stays there: with 3 pages, index 3
    // becomes 2 and -1 becomes 0.
    achievementsPage = std::clamp(achievementsPage, 0, pages - 1);
    if (engine::Text* t = achievementsPageText.get()) {
        t->text = std::to_string(achievementsPage + 1) + " / " + std::to_string(pages);
    }
    std::string lines;
    const size_t first = size_t(achievementsPage * kAchievementsPerPage);
    for (size_t i = first; i < all.size() && i < first + kAchievementsPerPage; ++i) {
        const AchievementProgress& a = all[i];
        const bool done = all.begin() + std::ptrdiff_t(i) < firstOpen;
        if (!lines.empty()) lines += "\n";
        // An earned achievement shows its full mark even if the count has since fallen, as money
        // does when spent. An open one is capped: 60 against a mark of 50 reads "50 / 50", without
        // a tick.
        lines += (done ? "\u2713 " : "") + LocalizedUpper(engine(), ("STRING_" + std::string(a.id)).c_str()) + "\n   " +
                 CountText(done ? a.target : std::min(a.progress, a.target)) + " / " + CountText(a.target);
    }
    return lines;
}

void SocialPlatforms::TurnAchievementsPage(int32_t by) {
    // No limit is applied here; AchievementLines brings the page back into range during the
    // refresh.
    achievementsPage += by;
    RefreshScreens();
}

void SocialPlatforms::RefreshScreens() {
    // Building the lines also updates the page number text. Both screens are rewritten whether or
    // not their panels are open.
    if (engine::Text* text = achievementsText.get()) text->text = AchievementLines();
    if (engine::Text* text = leaderboardText.get()) {
        text->text = LocalizedUpper(engine(), "STRING_LEADERBOARD_BEST") + " " +
                     IntegerSystem(double(platform_->BestScore(kLeaderboard)), false) + "\n" +
                     LocalizedUpper(engine(), "STRING_LEADERBOARD_LAST") + " " +
                     IntegerSystem(double(platform_->LastScore(kLeaderboard)), false);
    }
}

}  // namespace game::services
