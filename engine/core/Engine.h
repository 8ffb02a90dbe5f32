// The engine: owns the scene objects, runs the frame, keeps time, templates, scenes and
// the process-wide services. One Engine is current at a time (Engine::Current()).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Services;

using TemplateBuilder = std::function<void(GameObject&)>;
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // --- objects --------------------------------------------------------------------
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    void RegisterTemplate(const std::string& name, TemplateBuilder build);
    bool HasTemplate(const std::string& name) const;
    // Builds a copy of the template named "<name>(Clone)"; nullptr for an unknown template.
    GameObject* Instantiate(const std::string& templateName, Vec3 position, GameObject* parent = nullptr);
    // Removed at the end of the frame in which `delay` game seconds have passed.
    void Destroy(GameObject& object, double delay = 0);
    void DontDestroyOnLoad(GameObject& object);
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType() const;
    size_t ObjectCount() const { return objects_.size(); }
    // Moves the components' creation count on to `next` (never back): tests reach the
    // renumbering before it would wrap without making four billion components.
    void SkipSerialsTo(uint32_t next) { nextSerial_ = std::max(nextSerial_, next); }

    // Runs `build` with Awake/OnEnable of everything it adds deferred to its end, sorted by
    // execution order — as for an instantiated template or a loaded scene.
    void Batch(const std::function<void()>& build);

    // --- scenes ---------------------------------------------------------------------
    void RegisterScene(int index, SceneBuilder build);
    // Carried out at the end of the frame: every object not kept across loads is
    // destroyed, then the scene is built.
    void LoadScene(int index);
    // Builds a scene at once (start-up).
    void LoadSceneNow(int index);
    int activeScene() const { return activeScene_; }

    // --- frames ---------------------------------------------------------------------
    void SetFixedStep(FixedStep step) { fixedStep_ = step; }
    const FixedStep& fixedStep() const { return fixedStep_; }
    void RunFrame();                     // one fixed step
    void RunFrame(int64_t realDeltaNanos);  // a measured step (the window)
    // Front-end hooks inside a frame.
    std::function<void()> onInput;   // after time advances, before Start
    std::function<void()> onRender;  // after LateUpdate

    const FrameClock& clock() const { return clock_; }
    // A started component that UpdatesFromStart kept out joins the updates (in execution order
    // from the next frame's update phase on); any other call does nothing.
    void JoinUpdates(Component& c);
    void SetTimeScale(double s) { clock_.timeScale = s < 0 ? 0 : s; }
    Scheduler& scheduler() { return scheduler_; }
    std::mt19937_64& random() { return random_; }
    void Seed(uint64_t seed) { random_.seed(seed); }
    float RandomRange(float minInclusive, float maxInclusive);
    int RandomRange(int minInclusive, int maxExclusive);

    // The application goes to / comes back from the background.
    void SendApplicationPause(bool paused);

    Services& services() { return *services_; }

private:
    friend class GameObject;
    friend class Component;

    static bool RunsBefore(const Component* a, const Component* b);  // execution order, then creation
    void Advance(int64_t realDelta);
    void Frame(int64_t realDelta);
    void RegisterComponent(Component* c);
    void RenumberComponents();
    void AwakeAndEnable(Component* c);
    void QueueStart(Component* c);
    void RunStarts();
    void RunUpdates(bool late);
    void CarryOutDestroys();
    void DestroyNow(GameObject& object);
    void CarryOutSceneLoad();
    void Compact();
    void OnComponentEnabled(Component* c);

    std::vector<std::unique_ptr<GameObject>> objects_;
    struct Template {
        TemplateBuilder build;
        size_t components = 0;  // as many as its last copy got, so the next one is sized once
    };
    std::map<std::string, Template> templates_;
    std::map<int, SceneBuilder> scenes_;
    struct PendingDestroy {
        Ref<GameObject> object;
        int64_t due;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    int pendingScene_ = -1;
    int activeScene_ = -1;
    int batchDepth_ = 0;
    std::vector<Component*> batch_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_, lateList_;  // sorted by (order, serial); null = removed
    bool listsDirty_ = false;
    uint32_t nextSerial_ = 1;
    FrameClock clock_;
    FixedStep fixedStep_;
    Scheduler scheduler_;
    std::mt19937_64 random_{0};
    std::unique_ptr<Services> services_;
    Engine* previous_ = nullptr;
};

template <class T>
T* Engine::FindObjectOfType() const {
    for (const auto& o : objects_) {
        if (o->destroyPending_) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

// Shorthands for game code.
namespace Time {
inline double time() { return Engine::Current().clock().time(); }
inline double deltaTime() { return Engine::Current().clock().deltaTime(); }
inline double realtimeSinceStartup() { return Engine::Current().clock().realtimeSinceStartup(); }
inline int64_t frameCount() { return Engine::Current().clock().frameCount; }
}  // namespace Time

}  // namespace engine
