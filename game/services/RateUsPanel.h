// The rating prompt, once per installation, and the octopus's thank-you scene after a rating.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game::services {

class RateUsPanel : public engine::Component {
public:
    static constexpr float kMinWaitSaved = 90, kMaxWaitSaved = 150;  // a game saved before
    static constexpr double kFirstGameWait = 600, kBusyRecheck = 5;
    // Our text renderer has no inline pictures: the biscuits are drawn with letters.
    static constexpr const char* kBiscuits = "(o) (o) (o)\n    ...";

    engine::Ref<engine::GameObject> octopus;  // where the camera goes for the scene
    engine::Ref<engine::GameObject> octopusStandardQuote, octopusNomNomQuote;
    engine::Ref<engine::Text> nomNomText, moarText;
    float punch = 100, time = 3;
    int32_t vibrato = 15;
    float elasticity = 3;

    void Start() override;
    // Bound to the rating button of the rating panel.
    void Rate();

    bool notificationShown() const { return notificationShown_; }
    bool thankYouRunning() const { return thankYouRunning_; }

private:
    engine::Routine PromptTimer();
    engine::Routine ThankYou();
    engine::Routine TypeBiscuits();
    void ShowNotification();

    bool notificationShown_ = false;
    bool thankYouRunning_ = false;
};

}  // namespace game::services
