// Component state changes and the routine/delayed-call shorthands.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Applies enable changes to a component and forwards its routine and delayed-call requests to the
// engine's scheduler, starting them with the component as owner. Everything goes through
// gameObject_, which is set only when the component is attached, so none of it can be used from a
// derived class's constructor.
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or while the object is inactive, only the flag changes; Engine::AwakeAndEnable
    // reads it later and runs OnEnable then.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        // Set before the hook, so a SetEnabled(false) inside OnEnable still gets its OnDisable.
        inEnabledState_ = true;
        OnEnable();
        engine().OnComponentEnabled(this);
    } else if (inEnabledState_) {
        inEnabledState_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!gameObject_->activeInHierarchy() || gameObject_->destroyPending()) {
        return {};  // as with an inactive object: the routine never runs
    }
    return engine().scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { engine().scheduler().Stop(id); }

void Component::StopAllRoutines() { engine().scheduler().StopRoutines(this); }

void Component::Invoke(const std::string& name, std::function<void()> fn, double delay, double repeat) {
    engine().scheduler().Invoke(this, name, std::move(fn), delay, repeat);
}

void Component::CancelInvoke(const std::string& name) { engine().scheduler().CancelInvoke(this, name); }

bool Component::IsInvoking(const std::string& name) const {
    return gameObject_->engine().scheduler().IsInvoking(this, name);
}

}  // namespace engine
