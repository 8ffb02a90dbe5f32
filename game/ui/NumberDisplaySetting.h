// The settings panel's number display switch: short suffixes (the default) or scientific
// notation for every amount shown, kept as a preference. Saves are written the same either way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class NumberDisplaySetting : public engine::Component {
public:
    // Before any other part of the scene writes an amount.
    static constexpr int kExecutionOrder = -300;
    static constexpr double kSampleAmount = 1234567;
    // The notation changed: whoever writes amounts outside the language reload writes them again.
    static inline engine::Signal<> Switched;

    engine::Ref<engine::GameObject> checkmark;  // shown while scientific notation is on
    engine::Ref<engine::Text> sampleText;       // how an amount reads now

    void Awake() override;
    void Start() override;

    void SwitchNumberDisplay();

private:
    void Show();
    // Every text that shows an amount is written again: their owners rewrite them when the
    // language is reloaded, and the build menu's prices besides.
    void RewriteAmounts();
};

}  // namespace game
