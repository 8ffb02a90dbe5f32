// Periodic gifts: after a random wait a gift is announced by a notification icon; tapping it in
// the gift panel pays money, small early on, later a multiple of the best income seen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/ui/NotifySystem.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GiftSystem : public engine::Component {
public:
    static inline engine::Ref<GiftSystem> Instance;

    engine::Ref<engine::GameObject> giftPanel, giftImage, tapTxt, prizePanel;
    engine::Ref<engine::Text> titleTxt, counter1Txt, prizeTxt;
    engine::Ref<engine::Button> giftButton;
    float timer = 0;
    double maxGain = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenPanel();
    void TapOnGift();
    void ClosePanel();

    bool giftAvailable() const { return giftAvailable_; }
    bool giftTapped() const { return giftTapped_; }
    double lastPrize() const { return lastPrize_; }

private:
    engine::Signal<NotifySystem::NotifyType>::Connection iconListener_;
    engine::Routine Countdown();
    void NewWait();

    engine::Ref<engine::Animator> giftAnimator, giftPanelAnim;
    bool giftAvailable_ = false;
    bool giftTapped_ = false;
    bool counter1Active = false;
    double lastPrize_ = 0;
};

}  // namespace game
