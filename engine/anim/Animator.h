// Named triggers and flags, as an animation controller takes them, plus the panel role:
// "Show"/"Hide" move a panel between its states, which decide whether its controls are
// visible and take touches. The front end draws the motion from panelProgress().
//
// Panel states: Hidden --Show--> Showing --(time)--> Shown --Hide--> Hiding --(time)--> Hidden.
// Shown and Showing count as shown (visible, take input); Hiding and Hidden count as hidden.
#pragma once

#include <deque>
#include <functional>
#include <map>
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
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;

    // A reaction of the scene to a trigger (the HUD's mode triggers hide and show groups).
    void OnTrigger(const std::string& name, std::function<void()> action);
    // A reaction to a flag's change (a turbine's rotor starts and stops with "Stop").
    void OnBool(const std::string& name, std::function<void(bool)> action);

    // Triggers fired so far, oldest first (the last kHistory), and how often each was fired.
    static constexpr size_t kHistory = 256;
    const std::deque<std::string>& firedTriggers() const { return fired_; }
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

private:
    void MovePanel(bool show);

    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, int> counts_;
    std::multimap<std::string, std::function<void()>> reactions_;
    std::multimap<std::string, std::function<void(bool)>> boolReactions_;
    std::deque<std::string> fired_;
    std::map<std::string, bool> panelTriggers_;
    bool isPanel_ = false;
    PanelState state_ = PanelState::Shown;
    PanelMotion motion_ = PanelMotion::SlideUp;
    float seconds_ = 0.25f;
    float progress_ = 1;
};

}  // namespace engine
