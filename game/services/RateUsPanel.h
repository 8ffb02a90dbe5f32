// The rating prompt, once per installation, and the octopus's thank-you scene after a rating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game::services {

class RateUsPanel : public engine::Component {
public:
    static constexpr float kMinWaitSaved = 90, kMaxWaitSaved = 150;  // a game saved before
    static constexpr double kFirstGameWait = 600, kBusyRecheck = 5;
    // Typed into nomNomText; each kBiscuit is one of the `biscuits` pictures, shown in turn.
    static constexpr const char* kBiscuits = "<sprite=0> <sprite=0> <sprite=0>\n    ...";
    static constexpr const char* kBiscuit = "<sprite=0>";
    static constexpr size_t kBiscuitCount = 3;  // the marks in kBiscuits
    // The research panel's "new offer" button is shown while the octopus eats, then hidden
    // again unless its technology is researched; the panel listens.
    static inline engine::Signal<bool> OfferButtonShown;

    engine::Ref<engine::GameObject> octopus;  // where the camera goes for the scene
    engine::Ref<engine::GameObject> octopusStandardQuote, octopusNomNomQuote;
    engine::Ref<engine::Text> nomNomText, moarText;
    // The biscuit pictures over nomNomText, in the order they are typed.
    std::vector<engine::Ref<engine::GameObject>> biscuits;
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
    void ShowTyped(const std::string& typed);
    void ShowNotification();

    bool notificationShown_ = false;
    bool thankYouRunning_ = false;
};

}  // namespace game::services
