// The HUD's offline panel: what the time away earned, and its doubling for an advertisement.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/economy/StatsManager.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"

namespace game::Voltmere {
namespace {

// Fills the offline panel and runs its doubling offer. GUI::Start and OpenChronoPanel both lead to
// UpdateChronoPanelTexts, which writes the credited amounts and starts a routine that keeps the
// button locked until an advertisement can be shown. A press goes through DoubleOfflineIncome to
// the ads manager, whose callback asks StatsManager for the doubling; the OfflineDoubled change
// then brings control to DoubleOfflineIncomeCallback, which shows the doubled figures.
constexpr const char* kDoublerPlacement = "rewarded_offline_doubler";
constexpr double kDoublingGuard = 5;
constexpr double kLoadingStep = 0.2;
// Dots added one by one after the word while the advertisement loads.
const char* const kLoadingDots[] = {"", " .", " ..", " ..."};

std::string LoadingLine(engine::Engine& engine, size_t step) {
    return LocalizedUpper(engine, "STRING_CHRONO_LOADING") + kLoadingDots[step];
}

// Days, then hours of the day, minutes and seconds: "1d 1h 1m 1s".
std::string SpanText(double seconds) {
    // Fractions are cut off and a negative span counts as zero. A span of 90061.7 becomes 90061,
    // which is 86400 + 3600 + 60 + 1 and so one of each unit.
    const int64_t whole = seconds > 0 ? int64_t(seconds) : 0;
    return std::to_string(whole / 86400) + "d " + std::to_string(whole / 3600 % 24) + "h " +
           std::to_string(whole / 60 % 60) + "m " + std::to_string(whole % 60) + "s";
}

}  // namespace

std::string GUI::ChronoResearchText(double research) const {
    const StatsManager* stats = StatsManager::Instance.get();
    // A negative gain replaces the number whatever amount was passed in; the single and the
    // doubled figure both come through here.
    if (stats && stats->lastgameResearchGain < 0) return "FCK! ERROR...";
    return IntegerSystem(research, true);
}

void GUI::UpdateChronoPanelTexts() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    if (engine::Button* button = DoubleIncomeButton.get()) button->gameObject().SetActive(true);
    SetShown(x2, false);
    StartRoutine(DoubleIncomeButtonRoutine());
    SetText(chronoResText, ChronoResearchText(stats->lastAddedOfflineResearch));
    SetText(chronoMoneyText, IntegerSystem(stats->lastAddedOfflineMoney, true));
    SetText(chronoTimeText,
            LocalizedUpper(engine(), "STRING_CHRONO_YOU_WERE_OFFLINE") + " " + SpanText(stats->normalTimeDifference));
    // Any line but the last, which is the resource's closing line.
    if (startTextList.size() >= 2) {
        // Relies on RandomRange leaving out its upper bound: five lines pass 4, so indices 0 to 3
        // can come up. A single line would leave nothing to draw from, hence the check for two.
        const int index = engine().RandomRange(0, int(startTextList.size()) - 1);
        SetText(chronoSpecialText, "... " + startTextList[size_t(index)]);
    }
}

engine::Routine GUI::DoubleIncomeButtonRoutine() {
    SetInteractable(DoubleIncomeButton, false);
    SetShown(AdImage, false);
    if (engine::Text* loading = LoadingText.get()) loading->gameObject().SetActive(true);
    size_t step = 0;
    SetText(LoadingText, LoadingLine(engine(), step));
    for (;;) {
        const AdsManager* ads = AdsManager::Instance.get();
        if (ads && ads->CanShowRewarded()) {
            SetShown(AdImage, true);
            if (engine::Text* loading = LoadingText.get()) loading->gameObject().SetActive(false);
            SetInteractable(DoubleIncomeButton, true);
            co_return;
        }
        const StatsManager* stats = StatsManager::Instance.get();
        // Ends the loop once the panel is closed, so it does not go on waiting for an
        // advertisement. The check comes after the one above, so an advertisement that is ready
        // unlocks the button either way.
        if (!stats || !stats->chronoPanelOpen) co_return;
        step = (step + 1) % std::size(kLoadingDots);
        SetText(LoadingText, LoadingLine(engine(), step));
        co_await engine::Wait(kLoadingStep);
    }
}

void GUI::DoubleOfflineIncome() {
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowRewarded(
            [] {
                // Captures nothing and looks the manager up when the reward arrives, so it does
                // not depend on this HUD still existing.
                if (StatsManager* stats = StatsManager::Instance.get()) stats->DoubleOfflineIncome();
            },
            kDoublerPlacement);
    }
    // Locked against a second press; DoubleIncomeButtonRoutine unlocks it when the panel's texts
    // are next filled.
    SetInteractable(DoubleIncomeButton, false);
    DoubleOfflineIncomeActive = true;
    // The flag falls after five seconds by the clock, whatever the advertisement does in the
    // meantime.
    Invoke("DisableOfflineIncomeActive", [this] { DisableOfflineIncomeActive(); }, kDoublingGuard);
}

void GUI::DoubleOfflineIncomeCallback() {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    if (engine::Button* button = DoubleIncomeButton.get()) button->gameObject().SetActive(false);
    SetShown(x2, true);
    // Doubles the display only, and expects the lastAdded fields to hold the single amounts still:
    // 150 credited shows as 300.
    SetText(chronoResText, ChronoResearchText(2 * stats->lastAddedOfflineResearch));
    SetText(chronoMoneyText, IntegerSystem(2 * stats->lastAddedOfflineMoney, true));
    UpdateTexts(kMoneyText);
    UpdateTexts(kResearchText);
}

void GUI::OpenChronoPanel() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    if (engine::GameObject* panel = stats->chronoPanel.get()) panel->SetActive(true);
    if (engine::Animator* anim = stats->chronoPanelAnim.get()) anim->SetTrigger("Open");
    stats->chronoPanelOpen = true;
    UpdateChronoPanelTexts();
}

}  // namespace game::Voltmere
