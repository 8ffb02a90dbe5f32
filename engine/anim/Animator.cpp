// Trigger bookkeeping and the panel state machine.
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Names.h"

namespace engine {

// Keeps an animator's named values and moves its panel. Flags, integers, trigger counts and panel
// triggers share the list values_, told apart by slot and reached through Find and Value. A
// trigger is counted and recorded, then turns the panel, then runs its reactions; a flag runs its
// reactions only when it changes. MovePanel picks the direction, and Update carries progress_ to
// the end of the motion frame by frame.
const char* PanelStateName(PanelState s) {
    switch (s) {
        case PanelState::Hidden: return "hidden";
        case PanelState::Showing: return "showing";
        case PanelState::Shown: return "shown";
        case PanelState::Hiding: return "hiding";
    }
    return "?";
}

// The slot is part of the key: "Show" on a panel can have one entry for its count and another for
// its direction.
const Animator::Named* Animator::Find(Slot slot, const std::string& name) const {
    for (const Named& n : values_) {
        if (n.slot == slot && *n.name == name) return &n;
    }
    return nullptr;
}

// The reference holds only until the next name is added, since values_ may then reallocate, so
// callers use it at once.
int& Animator::Value(Slot slot, const std::string& name) {
    if (const Named* n = Find(slot, name)) return const_cast<Named*>(n)->value;
    values_.push_back({&InternedName(name), slot, 0});
    return values_.back().value;
}

void Animator::SetTrigger(const std::string& name) {
    ++Value(Slot::Count, name);
    if (!fired_) fired_ = std::make_unique<std::deque<std::string>>();
    fired_->push_back(name);
    if (fired_->size() > kHistory) fired_->pop_front();
    if (isPanel_) {
        // Done before the reactions run, so they already see the new panel state. A name without a
        // panel trigger leaves the panel alone.
        if (const Named* show = Find(Slot::PanelTrigger, name)) MovePanel(show->value != 0);
    }
    // Copied first: a reaction may add reactions.
    std::vector<std::function<void()>> actions;
    for (const auto& r : reactions_) {
        if (*r.name == name) actions.push_back(r.action);
    }
    for (auto& a : actions) a();
}

void Animator::SetBool(const std::string& name, bool value) {
    int& flag = Value(Slot::Flag, name);  // an unset flag reads as false
    if ((flag != 0) == value) return;
    // Written before the reactions run: they may read the flag, or add names and so move the entry
    // this reference points to.
    flag = value;
    std::vector<std::function<void(bool)>> actions;
    for (const auto& r : boolReactions_) {
        if (*r.name == name) actions.push_back(r.action);
    }
    for (auto& a : actions) a(value);
}

void Animator::OnBool(const std::string& name, std::function<void(bool)> action) {
    boolReactions_.push_back({&InternedName(name), std::move(action)});
}

bool Animator::GetBool(const std::string& name) const {
    const Named* n = Find(Slot::Flag, name);
    return n && n->value != 0;
}

int Animator::GetInteger(const std::string& name) const {
    const Named* n = Find(Slot::Integer, name);
    return n ? n->value : 0;
}

void Animator::OnTrigger(const std::string& name, std::function<void()> action) {
    reactions_.push_back({&InternedName(name), std::move(action)});
}

const std::deque<std::string>& Animator::firedTriggers() const {
    static const std::deque<std::string> none;
    return fired_ ? *fired_ : none;
}

int Animator::TriggerCount(const std::string& name) const {
    const Named* n = Find(Slot::Count, name);
    return n ? n->value : 0;
}

void Animator::ClearFired() {
    fired_.reset();
    // Drops the counts only; flags, integers and panel triggers live on in the same list.
    values_.erase(std::remove_if(values_.begin(), values_.end(), [](const Named& n) { return n.slot == Slot::Count; }),
                  values_.end());
}

void Animator::MakePanel(bool shown, PanelMotion motion, float seconds) {
    isPanel_ = true;
    motion_ = motion;
    seconds_ = seconds;
    state_ = shown ? PanelState::Shown : PanelState::Hidden;
    progress_ = shown ? 1.0f : 0.0f;
    AddPanelTrigger("Show", true);
    AddPanelTrigger("Hide", false);
}

void Animator::AddPanelTrigger(const std::string& name, bool show) {
    Value(Slot::PanelTrigger, name) = show;
    hasPanelTriggers_ = true;
    engine().JoinUpdates(*this);
}

// Turning round in mid-motion keeps progress_: a 0.25 s panel hidden at 0.4 goes back from there
// and needs 0.1 s. Asking for the direction already taken changes nothing.
void Animator::MovePanel(bool show) {
    if (show) {
        if (state_ == PanelState::Shown || state_ == PanelState::Showing) return;
        state_ = seconds_ > 0 ? PanelState::Showing : PanelState::Shown;
    } else {
        if (state_ == PanelState::Hidden || state_ == PanelState::Hiding) return;
        state_ = seconds_ > 0 ? PanelState::Hiding : PanelState::Hidden;
    }
    // Without a duration the panel jumps straight to its end state, so Update never divides by a
    // zero seconds_.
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
