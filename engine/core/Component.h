// Base of every behaviour attached to a GameObject, with the hooks the engine calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    // Disabling stops Update/LateUpdate (OnDisable runs); routines keep running.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && objectActive_; }

    // Lower runs earlier, for every hook. Ties go by creation order. Kept in 16 bits: every
    // kExecutionOrder lies within ±32,767.
    int executionOrder() const { return executionOrder_; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls fn after `delay` game seconds (then every `repeat` seconds if repeat > 0).
    void Invoke(const std::string& name, std::function<void()> fn, double delay, double repeat = 0);
    void CancelInvoke(const std::string& name = {});
    bool IsInvoking(const std::string& name) const;

    // Hooks, called by the engine in execution order. Overrides must be public, because
    // the engine inspects which hooks a type declares when the component is added.
    virtual void Awake() {}                       // once, when the object is first active
    virtual void OnEnable() {}                    // after Awake, and on each re-enable
    virtual void Start() {}                       // once, before the first Update
    virtual void Update() {}                      // every frame while active and enabled
    virtual void LateUpdate() {}                  // every frame, after routines
    virtual void OnDisable() {}                   // on disable/deactivate, and before OnDestroy
    virtual void OnDestroy() {}                   // when the destroy is carried out
    virtual void OnApplicationPause(bool /*paused*/) {}  // the app goes to / leaves the background
    // Asked at Start by a type that declares Update: false keeps it out of the frame's updates
    // until it calls Engine::JoinUpdates (a map of idle components then costs nothing a frame).
    virtual bool UpdatesFromStart() const { return true; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;

    enum HookBits : uint8_t { kHasStart = 1, kHasUpdate = 2, kHasLateUpdate = 4 };

    // Packed: every building holds several components, so each byte here counts many times.
    GameObject* gameObject_ = nullptr;
    uint32_t serial_ = 0;  // creation order; the Engine renumbers in order before it would wrap
    int16_t executionOrder_ = 0;
    uint8_t hooks_ = 0;
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool startQueued_ : 1 = false;
    bool updateDeferred_ : 1 = false;  // declares Update, kept out of the updates until it joins
    bool inEnabledState_ : 1 = false;  // OnEnable ran without a matching OnDisable
    bool objectActive_ : 1 = false;    // the object is active in the hierarchy (kept by GameObject)
    OwnedWord owned_;  // its routines and delayed calls
};

static_assert(sizeof(void*) != 8 || sizeof(Component) == 40, "every building holds several");

}  // namespace engine
