// The cloud save panel and button. The game keeps no copy anywhere but the preference store:
// nothing starts the panel's show routine, and the button hides itself whenever it is shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class CloudSavePanel : public engine::Component {
public:
    static constexpr double kRetryDelay = 0.5;
    static inline engine::Ref<CloudSavePanel> Instance;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> containingText;

    void Awake() override;
    void OnDestroy() override;

    // Waits while another panel is open, then shows the panel.
    engine::Routine ShowCloudSavePanel();
    void HideCloudSavePanel();
};

class CloudSaveButton : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
