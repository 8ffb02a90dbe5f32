// The prestige panel: the level and bonus lines, the reset offered once every technology is
// researched, the confirmation that says what the reset costs, and the reset sequence, which
// marks the reset in the store and restarts the game from the start scene.
#pragma once

#include <cstdint>
#include <vector>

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

class PrestidgePanel : public engine::Component {
public:
    // Each reset text stays alone on the overlay this long; the sequence waits it once more
    // before and after them.
    static constexpr double kResetTextSeconds = 1;

    static inline engine::Ref<PrestidgePanel> Instance;

    // Scene settings.
    engine::Ref<engine::Text> levelText, bonusText, buttonBonusText;
    std::vector<engine::Ref<engine::GameObject>> prestidgeAvailable, prestidgeNotAvailable;
    engine::Ref<engine::Animator> buttonAnimator;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> PrestidgeResetPanel;
    std::vector<engine::Ref<engine::GameObject>> resetTexts;
    engine::Ref<engine::Text> resetBonusText;
    // The confirmation asked before the reset, and its line with the multiplier the reset gives.
    engine::Ref<engine::Animator> confirmPanelAnim;
    engine::Ref<engine::Text> confirmMultiplierText;

    void Awake() override;
    void OnDestroy() override;

    // Fills the texts and shows whether the reset is available; run each time the panel shows.
    void SetUpPanel();
    int32_t GetPrestidgeLevel() const;
    // The reset button: asks first.
    void AskPrestidge();
    void CancelPrestidge();
    // The confirmation's button: saves, takes a backup and starts the reset sequence.
    void Prestidge();

private:
    static bool AllTechResearched();
    engine::Routine PrestidgeUpRoutine();
};

}  // namespace game
