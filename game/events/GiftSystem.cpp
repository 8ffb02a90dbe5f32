// The gift countdown, panel and prize.
#include "game/events/GiftSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/events/CountdownText.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/NotifySystem.h"
#include "game/ui/Sound.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

// Highest income that still gets the flat prize; the comparison includes 20 itself.
constexpr double kSmallIncome = 20;
constexpr float kPrizeDelay = 0.5f;

}  // namespace

void GiftSystem::Awake() {
    Instance = this;
    // The handler captures this, so OnDestroy must reset the listener before the object goes away.
    iconListener_ = NotifySystem::PanelWanted.Connect([this](NotifySystem::NotifyType nt) {
        if (nt == NotifySystem::NotifyType::Gift) OpenPanel();
    });
    timer = engine().RandomRange(90.0f, 120.0f);
    if (engine::GameObject* g = giftImage.get()) giftAnimator = g->GetComponent<engine::Animator>();
    if (engine::GameObject* g = giftPanel.get()) giftPanelAnim = g->GetComponent<engine::Animator>();
}

void GiftSystem::OnDestroy() {
    iconListener_.Reset();
    // Cleared only while it still points here, so a newer instance that has taken over stays
    // registered.
    if (Instance.get() == this) Instance = nullptr;
}

void GiftSystem::Start() {
    SetShown(counter1Txt, false);
    SetShown(prizePanel, false);
    StartRoutine(Countdown());
    SetShown(counter1Txt, true);
    counter1Active = true;
}

// Ends by itself once the gift is ready, and ClosePanel starts the next one. The timer falls in
// whole steps from a fractional start: 90.5 reaches -0.5 on the 91st pass, and that pass makes the
// gift available.
engine::Routine GiftSystem::Countdown() {
    while (!giftAvailable_) {
        co_await engine::Wait(1);
        timer -= 1;
        if (timer <= 0) {
            giftAvailable_ = true;
            SetInteractable(giftButton, true);
            if (NotifySystem* notify = NotifySystem::instance.get()) notify->ShowNotification(NotifySystem::NotifyType::Gift);
        }
    }
}

void GiftSystem::Update() {
    if (giftAvailable_) {
        SetShown(counter1Txt, false);
        // The gift stays available after the tap until the panel closes, so without this check the
        // hint hidden by TapOnGift would return on the next frame.
        if (!giftTapped_) SetShown(tapTxt, true);
    } else {
        if (counter1Active) SetShown(counter1Txt, true);
        SetShown(tapTxt, false);
    }
    if (engine::GameObject* g = giftImage.get(); g && g->activeInHierarchy()) {
        if (engine::Animator* anim = giftAnimator.get()) anim->SetBool("GAvailable", giftAvailable_);
    }
    if (engine::Text* t = counter1Txt.get()) {
        const std::string text = CountdownText(timer);
        // Update runs every frame but the text changes about once a second, so it is assigned only
        // when different.
        if (t->text != text) t->text = text;
    }
    // A running peak that never falls here, so a dip in income just before the tap does not shrink
    // the prize.
    if (const Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) maxGain = std::max(maxGain, gui->currentMoneyGain);
}

void GiftSystem::OpenPanel() {
    if (engine::Animator* anim = giftPanelAnim.get()) anim->SetTrigger("Show");
}

void GiftSystem::NewWait() { timer = float(engine().RandomRange(100, 140)); }

void GiftSystem::TapOnGift() {
    // One prize per gift: the gift stays on the panel until it closes, but pays only the first tap.
    if (!giftAvailable_ || giftTapped_) return;
    SetInteractable(giftButton, false);
    giftTapped_ = true;
    if (engine::Animator* anim = giftAnimator.get()) anim->SetTrigger("Tap");
    // Only the display waits; the money is credited within this call, so closing the panel during
    // the half second loses nothing.
    Invoke("ShowPrize", [this] { SetShown(prizePanel, true); }, kPrizeDelay);
    NewWait();
    SetShown(tapTxt, false);
    Sound::Play(&Sound::SellSound);
    std::string line;
    if (maxGain <= kSmallIncome) {
        lastPrize_ = double(engine().RandomRange(150, 300));
        line = "+" + IntegerSystem(lastPrize_, true);
    } else {
        // The peak gain times a random whole factor: a peak of 50 with a draw of 30 pays 1500.
        lastPrize_ = maxGain * double(engine().RandomRange(20, 100));
        line = "+ " + IntegerSystem(lastPrize_, true);
    }
    if (engine::Text* t = prizeTxt.get()) t->text = line;
    if (StatsManager* stats = StatsManager::Instance.get()) stats->money += lastPrize_;
}

// Closing also gives up an untapped gift. The wait is drawn afresh each time, even when a
// countdown is already running, so the next gift is timed from the latest close.
void GiftSystem::ClosePanel() {
    CancelInvoke("ShowPrize");
    SetShown(prizePanel, false);
    if (engine::Animator* anim = giftPanelAnim.get()) anim->SetTrigger("Hide");
    NewWait();
    SetInteractable(giftButton, false);
    // A countdown already running (the panel closed twice) goes on; a second one would count double.
    const bool counting = !giftAvailable_;
    giftAvailable_ = false;
    giftTapped_ = false;
    if (!counting) StartRoutine(Countdown());
}

}  // namespace game
