// Named triggers and flags, as an animation controller takes them, plus the panel role:
// "Show"/"Hide" move a panel between its states, which decide whether its controls are
// visible and take touches. The front end draws the motion from panelProgress().
//
// Panel states: Hidden --Show--> Showing --(time)--> Shown --Hide--> Hiding --(time)--> Hidden.
// Shown and Showing count as shown (visible, take input); Hiding and Hidden count as hidden.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class PanelState { Hidden, Showing, Shown, Hiding };
enum class PanelMotion { Fade, SlideUp, SlideDown, SlideLeft, SlideRight, Pop };

const char* PanelStateName(PanelState s);

class Animator : public Component {
public:
    void SetTrigger(const std::string& name);
    // Changing a flag (an unset one reads as false) runs its reactions (OnBool) with the new value.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { Value(Slot::Integer, name) = value; }
    int GetInteger(const std::string& name) const;

    // A reaction of the scene to a trigger (the HUD's mode triggers hide and show groups).
    void OnTrigger(const std::string& name, std::function<void()> action);
    // A reaction to a flag's change (a turbine's rotor starts and stops with "Stop").
    void OnBool(const std::string& name, std::function<void(bool)> action);

    // Triggers fired so far, oldest first (the last kHistory), and how often each was fired.
    static constexpr size_t kHistory = 256;
    const std::deque<std::string>& firedTriggers() const;
    int TriggerCount(const std::string& name) const;
    void ClearFired();

    // --- panel role -------------------------------------------------------------------------
    // Makes this animator drive a panel, starting shown or hidden (no motion at start).
    // "Show" and "Hide" are its triggers; AddPanelTrigger adds others ("Open").
    void MakePanel(bool shown, PanelMotion motion = PanelMotion::SlideUp, float seconds = 0.25f);
    void AddPanelTrigger(const std::string& name, bool show);
    bool isPanel() const { return isPanel_; }
    PanelState panelState() const { return state_; }
    bool panelShown() const { return !isPanel_ || state_ == PanelState::Shown || state_ == PanelState::Showing; }
    // 0 = fully hidden, 1 = fully shown; eased by the front end as it likes.
    float panelProgress() const { return progress_; }
    PanelMotion panelMotion() const { return motion_; }
    float panelSeconds() const { return seconds_; }

    // Moves the panel motion on by real (unscaled) time, so panels animate even when the game is paused.
    void Update() override;
    // Only a panel (or an animator with panel triggers) moves; the others need no frame updates.
    bool UpdatesFromStart() const override { return isPanel_ || hasPanelTriggers_; }

private:
    // An animator knows few names (a plant's has one flag), so every named value sits in one
    // short list, looked up in order: a map of plants' animators costs no tree per name.
    enum class Slot : uint8_t { Flag, Integer, Count, PanelTrigger };
    struct Named {
        const std::string* name;  // kept once (engine/core/Names.h)
        Slot slot;
        int value;
    };
    template <class F>
    struct Reaction {
        const std::string* name;
        F action;
    };

    const Named* Find(Slot slot, const std::string& name) const;
    int& Value(Slot slot, const std::string& name);  // added as 0 when missing
    void MovePanel(bool show);

    std::vector<Named> values_;
    std::vector<Reaction<std::function<void()>>> reactions_;
    std::vector<Reaction<std::function<void(bool)>>> boolReactions_;
    std::unique_ptr<std::deque<std::string>> fired_;  // made by the first trigger
    bool isPanel_ = false;
    bool hasPanelTriggers_ = false;
    PanelState state_ = PanelState::Shown;
    PanelMotion motion_ = PanelMotion::SlideUp;
    float seconds_ = 0.25f;
    float progress_ = 1;
};

}  // namespace engine
