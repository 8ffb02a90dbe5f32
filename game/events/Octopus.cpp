// The octopus's offer panel, its rest countdown and its two ways of taking a level.
#include "game/events/Octopus.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/economy/StatsManager.h"
#include "game/events/CountdownText.h"
#include "game/persistence/SavingScript.h"
#include "game/production/UnlockedTech.h"
#include "game/ui/BuyLook.h"
#include "game/ui/Feedback.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

constexpr int kOctopusTech = 2;
constexpr const char* kYesFace = "button_green";
constexpr float kBonusPerLevel = 5;

// Plain as the bonus is shown: 5, 10, 12.5.
std::string PlainNumber(float v) {
    // std::to_string writes six decimals, so 12.5 arrives as "12.500000" and is cut to "12.5". 10
    // arrives as "10.000000", is cut to "10." and then loses the bare point; that point is also
    // what keeps the zero of 10 from being stripped.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

void Octopus::Awake() {
    Instance = this;
    if (engine::GameObject* panel = actualOfferPanel.get()) offerPanelAnim = panel->GetComponent<engine::Animator>();
}

void Octopus::OnDestroy() {
    // Another octopus may have taken Instance since, so it is cleared only by its current holder.
    if (Instance.get() == this) Instance = nullptr;
}

void Octopus::Start() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    SetShown(newOfferPanel, true);
    // The bonus is derived from the level, not added up, so the two cannot drift apart: level 3
    // gives 15.
    stats->octopusOfficeBonus = kBonusPerLevel * float(stats->octopusLvl);
    // A negative rest means an offer is ready at once. A rest of exactly 0 takes the other branch:
    // the countdown's first tick brings it to -1 and opens the offer a second later.
    if (stats->octTimer < 0) {
        haveNewOffer = true;
        stats->octTimer = 0;
        SetShown(timerTxt, false);
        SetInteractable(yesButton, true);
    } else {
        SetShown(timerTxt, true);
        SetInteractable(yesButton, false);
    }
    if (!haveNewOffer) StartCountdown();
    SetShown(newOfferButton, UnlockedTech::IsUnlocked(kOctopusTech));
    // The countdown waits a second before its first subtraction, so it already works on the capped
    // value: a rest of 5000 becomes 900.
    if (stats->octTimer > kRestSeconds) stats->octTimer = kRestSeconds;
    StartRoutine(AdButtonRoutine());
}

void Octopus::Update() {
    const StatsManager* stats = StatsManager::Instance.get();
    engine::Button* yes = yesButton.get();
    engine::Text* price = upgradePriceTxt.get();
    engine::Image* face = yes ? yes->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!stats || !face || !price) return;
    // While the octopus rests the price is shown as unaffordable, however much money there is.
    ui::ShowAffordable(*face, kYesFace, *price, haveNewOffer && stats->money >= upgradePrice_);
}

void Octopus::StartCountdown() {
    // One countdown at a time: a level taken while one runs restarts it.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
}

// Counts the rest down in one-second steps directly on the economy manager's timer and finishes by
// opening the offer. The loop stops once haveNewOffer is true, so the flag must be false when a
// countdown starts.
engine::Routine Octopus::Countdown() {
    while (!haveNewOffer) {
        co_await engine::Wait(1);
        // Looked up again after each wait because the manager may be gone by then; the countdown
        // then ends without opening an offer.
        StatsManager* stats = StatsManager::Instance.get();
        if (!stats) co_return;
        stats->octTimer -= 1;
        if (engine::Text* t = timerTxt.get()) t->text = CountdownText(stats->octTimer);
        if (stats->octTimer <= 0) {
            haveNewOffer = true;
            SetShown(timerTxt, false);
            SetInteractable(yesButton, true);
        }
    }
}

// Polls once a second, since an advertisement can become available or unavailable without any call
// to this class.
engine::Routine Octopus::AdButtonRoutine() {
    for (;;) {
        const AdsManager* ads = AdsManager::Instance.get();
        const StatsManager* stats = StatsManager::Instance.get();
        SetInteractable(adButton, ads && ads->CanShowRewarded() && stats && stats->octTimer <= 0);
        co_await engine::Wait(1);
    }
}

// Each level quadruples the price: level 0 costs 1000, level 1 costs 4000, level 2 costs 16000.
// Without an economy manager the level counts as 0.
void Octopus::ComputePrice() {
    const StatsManager* stats = StatsManager::Instance.get();
    const int32_t level = stats ? stats->octopusLvl : 0;
    upgradePrice_ = double(std::pow(2.0f, float(2 * level)) * 1000.0f);
}

void Octopus::SetPanelTexts() {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    if (engine::Text* t = currentLVL.get()) {
        t->text = LocalizedUpper(engine(), "STRING_ACTION_OCTOPUS_CURRENTLVL") + ": " + std::to_string(stats->octopusLvl);
    }
    if (engine::Text* t = currentBonus.get()) {
        t->text = LocalizedUpper(engine(), "STRING_ACTION_OCTOPUS_BONUS") + ": +" +
                  PlainNumber(stats->octopusOfficeBonus) + "%";
    }
    if (engine::Text* t = upgradePriceTxt.get()) t->text = IntegerSystem(upgradePrice_, true) + "$";
}

void Octopus::ShowOffer() {
    // The price comes first because SetPanelTexts prints the stored upgradePrice_.
    ComputePrice();
    if (engine::Animator* anim = offerPanelAnim.get()) anim->SetTrigger("Show");
    SetPanelTexts();
}

void Octopus::YesButton() {
    StatsManager* stats = StatsManager::Instance.get();
    // The button is only pressable while a level can be taken; the check keeps a stray press honest.
    if (!stats || !haveNewOffer) {
        DeclinePress(engine(), "no level is offered now");
        return;
    }
    // Computed again from the present level, so the charge does not depend on the panel having
    // been opened before.
    ComputePrice();
    if (stats->money < upgradePrice_) {
        DeclinePress(engine(), "not enough money");  // and, by the rules, no message
        return;
    }
    stats->money -= upgradePrice_;
    TakeLevel();
}

void Octopus::AdButton() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    // The reward finds whichever octopus lives when it arrives, or none.
    ads->ShowRewarded(
        [] {
            if (Octopus* octopus = Instance.get()) octopus->AdButtonReward();
        },
        kPlacement);
}

void Octopus::AdButtonReward() { TakeLevel(); }

// The common end of both ways to a level. It charges nothing: YesButton has already taken the
// money, and the advertisement way is free.
void Octopus::TakeLevel() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    stats->octopusLvl += 1;
    stats->octopusOfficeBonus = kBonusPerLevel * float(stats->octopusLvl);
    // The flag and the full rest are set before StartCountdown, whose loop reads both.
    haveNewOffer = false;
    stats->octTimer = kRestSeconds;
    SetShown(timerTxt, true);
    if (engine::Text* t = timerTxt.get()) t->text = CountdownText(stats->octTimer);
    SetInteractable(yesButton, false);
    // AdButtonRoutine would notice the new rest only on its next pass, up to a second later.
    SetInteractable(adButton, false);
    StartCountdown();
    // The panel may still be open, so it moves on to the next level's price.
    ComputePrice();
    SetPanelTexts();
    // Saving comes last, when the level, the bonus and the new rest are all in place.
    if (SavingScript* saving = SavingScript::Instance.get()) saving->SaveAllData();
}

void Octopus::NoButton() {
    if (engine::Animator* anim = offerPanelAnim.get()) anim->SetTrigger("Hide");
}

}  // namespace game
