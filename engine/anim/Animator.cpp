// Trigger bookkeeping and the panel state machine.
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

const char* PanelStateName(PanelState s) {
    switch (s) {
        case PanelState::Hidden: return "hidden";
        case PanelState::Showing: return "showing";
        case PanelState::Shown: return "shown";
        case PanelState::Hiding: return "hiding";
    }
    return "?";
}

void Animator::SetTrigger(const std::string& name) {
    ++counts_[name];
    fired_.push_back(name);
    if (fired_.size() > kHistory) fired_.pop_front();
    if (isPanel_) {
        auto it = panelTriggers_.find(name);
        if (it != panelTriggers_.end()) MovePanel(it->second);
    }
    auto [first, last] = reactions_.equal_range(name);
    std::vector<std::function<void()>> actions;
    for (auto it = first; it != last; ++it) actions.push_back(it->second);
    for (auto& a : actions) a();
}

void Animator::SetBool(const std::string& name, bool value) {
    bool& flag = bools_[name];  // an unset flag reads as false
    if (flag == value) return;
    flag = value;
    auto [first, last] = boolReactions_.equal_range(name);
    std::vector<std::function<void(bool)>> actions;
    for (auto r = first; r != last; ++r) actions.push_back(r->second);
    for (auto& a : actions) a(value);
}

void Animator::OnBool(const std::string& name, std::function<void(bool)> action) {
    boolReactions_.emplace(name, std::move(action));
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::OnTrigger(const std::string& name, std::function<void()> action) {
    reactions_.emplace(name, std::move(action));
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

void Animator::ClearFired() {
    fired_.clear();
    counts_.clear();
}

void Animator::MakePanel(bool shown, PanelMotion motion, float seconds) {
    isPanel_ = true;
    motion_ = motion;
    seconds_ = seconds;
    state_ = shown ? PanelState::Shown : PanelState::Hidden;
    progress_ = shown ? 1.0f : 0.0f;
    panelTriggers_["Show"] = true;
    panelTriggers_["Hide"] = false;
}

void Animator::AddPanelTrigger(const std::string& name, bool show) { panelTriggers_[name] = show; }

void Animator::MovePanel(bool show) {
    if (show) {
        if (state_ == PanelState::Shown || state_ == PanelState::Showing) return;
        state_ = seconds_ > 0 ? PanelState::Showing : PanelState::Shown;
    } else {
        if (state_ == PanelState::Hidden || state_ == PanelState::Hiding) return;
        state_ = seconds_ > 0 ? PanelState::Hiding : PanelState::Hidden;
    }
    if (seconds_ <= 0) progress_ = show ? 1.0f : 0.0f;
}

void Animator::Update() {
    if (state_ != PanelState::Showing && state_ != PanelState::Hiding) return;
    const float step = static_cast<float>(engine().clock().unscaledDeltaTime()) / seconds_;
    if (state_ == PanelState::Showing) {
        progress_ = std::min(1.0f, progress_ + step);
        if (progress_ >= 1) state_ = PanelState::Shown;
    } else {
        progress_ = std::max(0.0f, progress_ - step);
        if (progress_ <= 0) state_ = PanelState::Hidden;
    }
}

}  // namespace engine
