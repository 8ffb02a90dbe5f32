// The Tesla offer's countdown, panel and reward.
#include "game/events/RewardedAdsController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/economy/StatsManager.h"
#include "game/persistence/SavingScript.h"
#include "game/economy/UnlockedTech.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/NotifySystem.h"
#include "game/ui/TextCase.h"

namespace game {
namespace {

constexpr int kOfferTech = 2;
constexpr int kIncomeTech = 3;
constexpr double kBaseReward = 500;
constexpr double kIncomeSeconds = 500;
constexpr float kRecheckSeconds = 10;

// Returns a reference so that callers can read, set and count down the timer in place. Without an
// economy manager they all share one static fallback, which keeps what is written to it.
float& TeslaTimer() {
    static float none = 0;
    StatsManager* stats = StatsManager::Instance.get();
    return stats ? stats->teslaTimer : none;
}

std::string ReplacePlaceholder(std::string format, const std::string& value) {
    // Only the first mark is replaced, and a text without one comes back unchanged: "WIN {0}" with
    // "500" gives "WIN 500".
    const std::string mark = "{0}";
    if (const size_t at = format.find(mark); at != std::string::npos) format.replace(at, mark.size(), value);
    return format;
}

}  // namespace

void RewardedAdsController::Awake() {
    Instance = this;
    iconListener_ = NotifySystem::PanelWanted.Connect([this](NotifySystem::NotifyType nt) {
        if (nt == NotifySystem::NotifyType::RewardedAd) TeslaPanelShow();
    });
    if (engine::GameObject* panel = teslaPanel.get()) teslaPanelAnim = panel->GetComponent<engine::Animator>();
}

void RewardedAdsController::OnDestroy() {
    // The listener captured this controller, so it must be disconnected before the controller
    // goes, or a later signal would call into a dead object.
    iconListener_.Reset();
    if (Instance.get() == this) Instance = nullptr;
}

void RewardedAdsController::Start() {
    // A fresh wait of 60 to 90 seconds replaces whatever the timer held before.
    TeslaTimer() = engine().RandomRange(60.0f, 90.0f);
    StartCountdown();
}

void RewardedAdsController::StartCountdown() {
    // At most one countdown: a running one goes on with the new timer.
    if (!counting_) countdown_ = StartRoutine(TeslaBonusRoutine());
}

// Works in two stages: it first counts the timer to zero, then waits until an offer can be made.
// Only then does it fix the reward, write it into the panel and raise the notification; the panel
// itself opens later, through TeslaPanelShow.
engine::Routine RewardedAdsController::TeslaBonusRoutine() {
    counting_ = true;
    // The timer is read anew on each pass, so a value set by TeslaPanelShow or TeslaPanelNo during
    // this stage simply takes over.
    while (TeslaTimer() > 0) {
        co_await engine::Wait(1);
        TeslaTimer() -= 1;
    }
    for (;;) {
        const AdsManager* ads = AdsManager::Instance.get();
        // The technology and the advertisement must both be ready in the same check. The next look
        // comes ten seconds later, so an offer can appear that much after both became ready.
        if (UnlockedTech::IsUnlocked(kOfferTech) && ads && ads->CanShowRewarded()) break;
        co_await engine::Wait(kRecheckSeconds);
    }
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    const double income = gui ? gui->currentMoneyGain * kIncomeSeconds : 0;
    // With the income technology a gain of 40 offers 20000. Without it, or with no gain, the offer
    // is the flat 500. The amount is stored so that the panel text and the later payment agree.
    teslaReward = UnlockedTech::IsUnlocked(kIncomeTech) && income > 0 ? income : kBaseReward;
    if (engine::Text* t = teslaPanelText.get()) {
        t->text = UpperCase(ReplacePlaceholder(LocalizedUpper(engine(), "STRING_ACTION_TESLA_TEXT"),
                                             IntegerSystem(teslaReward, true)));
    }
    offerRaised_ = true;
    if (NotifySystem* notify = NotifySystem::instance.get()) notify->ShowNotification(NotifySystem::NotifyType::RewardedAd);
    // Cleared at the very end, which lets the next StartCountdown begin a new routine.
    counting_ = false;
}

void RewardedAdsController::TeslaPanelShow() {
    if (engine::Animator* anim = teslaPanelAnim.get()) anim->SetTrigger("Show");
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->teslaPanelOpen = true;
    // The wait for the next offer starts when this one is opened, not when it is answered, so
    // TeslaAdCallback has no timer to set.
    TeslaTimer() = engine().RandomRange(150.0f, 170.0f);
    StartCountdown();
}

void RewardedAdsController::TeslaPanelYes() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    // The reward finds whichever controller lives when it arrives, or none.
    ads->ShowRewarded([] {
        if (RewardedAdsController* c = Instance.get()) c->TeslaAdCallback();
    });
}

void RewardedAdsController::TeslaAdCallback() {
    // A watched showing pays even when the panel was closed meanwhile; the advertising manager
    // holds one reward at a time, so accepting twice still pays once.
    offerRaised_ = false;
    // The money is added before the GUI is asked to refresh its money text, so the text shows the
    // new sum.
    if (StatsManager* stats = StatsManager::Instance.get()) stats->money += teslaReward;
    HidePanel();
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) {
        gui->UpdateTexts(Voltmere::GUI::kMoneyText);
        gui->StartRoutine(gui->ShowMessage("+ " + IntegerSystem(teslaReward, true)));
    }
}

void RewardedAdsController::TeslaPanelNo() {
    offerRaised_ = false;
    // Declining replaces the shorter wait set when the panel opened: a countdown that has reached
    // 140 jumps back up to about 200.
    TeslaTimer() = engine().RandomRange(190.0f, 210.0f);
    if (SavingScript* saving = SavingScript::Instance.get()) saving->SaveAllData();
    StartCountdown();
    HidePanel();
}

void RewardedAdsController::HidePanel() {
    if (engine::Animator* anim = teslaPanelAnim.get()) anim->SetTrigger("Hide");
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->teslaPanelOpen = false;
}

}  // namespace game
