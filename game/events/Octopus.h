// The octopus: sells office bonus levels (+5 % each) for money or a rewarded advertisement,
// then rests 15 minutes before the next. Its level and rest live on the economy manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Octopus : public engine::Component {
public:
    // After the economy's first frame: the level and the rest are restored by then.
    static constexpr int kExecutionOrder = -40;
    static constexpr float kRestSeconds = 900;
    static constexpr const char* kPlacement = "rewarded_octopus";

    static inline engine::Ref<Octopus> Instance;

    bool haveNewOffer = false;
    engine::Ref<engine::GameObject> newOfferPanel, actualOfferPanel, newOfferButton;
    engine::Ref<engine::Text> currentLVL, currentBonus, upgradePriceTxt, timerTxt;
    engine::Ref<engine::Button> yesButton, adButton;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowOffer();
    void YesButton();
    void AdButton();
    void AdButtonReward();
    void NoButton();

    double upgradePrice() const { return upgradePrice_; }

private:
    engine::Routine Countdown();
    engine::Routine AdButtonRoutine();
    void TakeLevel();
    void ComputePrice();
    void SetPanelTexts();
    void StartCountdown();

    double upgradePrice_ = 0;
    engine::Ref<engine::Animator> offerPanelAnim;
    engine::RoutineId countdown_{};
};

}  // namespace game
