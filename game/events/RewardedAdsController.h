// The Tesla bonus: every few minutes, once the octopus's technology is researched and an
// advertisement can be shown, money is offered for watching one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/ui/NotifySystem.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RewardedAdsController : public engine::Component {
public:
    static inline engine::Ref<RewardedAdsController> Instance;

    engine::Ref<engine::GameObject> teslaPanel;
    engine::Ref<engine::Text> teslaPanelText;
    double teslaReward = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TeslaPanelShow();
    void TeslaPanelYes();
    void TeslaAdCallback();
    void TeslaPanelNo();

    bool offerRaised() const { return offerRaised_; }

private:
    engine::Signal<NotifySystem::NotifyType>::Connection iconListener_;
    engine::Routine TeslaBonusRoutine();
    void StartCountdown();
    void HidePanel();

    engine::Ref<engine::Animator> teslaPanelAnim;
    engine::RoutineId countdown_{};
    bool counting_ = false;
    bool offerRaised_ = false;  // an offer stands: raised and not yet paid or declined
};

}  // namespace game
