// Object ownership, batches, destroys, scene loads and the frame in its fixed order.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/EnableOrder.h"
#include "engine/core/Services.h"

namespace engine {

namespace {
// Owns the scene objects and drives them through each frame: time moves on, input runs, then
// queued Starts, Updates, due scheduler work, LateUpdates, rendering and end-of-frame routines,
// and last the due destroys and scene load. A new component gets a serial, then wakes at once or,
// inside a Batch, when the outermost batch ends; enabling queues its Start, and RunStarts puts it
// in the update lists. Destroyed components leave nulls in those lists and their objects stay in
// memory until Compact, so loops in progress keep their positions.
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : services_(std::make_unique<Services>()) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Tear down without hooks: the game is gone, only memory is released.
    pendingDestroys_.clear();
    updateList_.clear();
    lateList_.clear();
    startQueue_.clear();
    batch_.clear();
    for (auto& o : objects_) {
        if (!o) continue;
        for (auto& c : o->components_) scheduler_.StopAll(c.get());
    }
    objects_.clear();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

bool Engine::RunsBefore(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->serial_ < b->serial_;
}

// --- objects ------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& g = *objects_.back();
    if (parent) g.transform().SetParent(&parent->transform());
    return g;
}

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder build) {
    templates_[name] = {std::move(build)};
}

bool Engine::HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }

GameObject* Engine::Instantiate(const std::string& templateName, Vec3 position, GameObject* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) return nullptr;
    GameObject* made = nullptr;
    // Position and parent are set before the build, and Awake waits for the batch to end, so Awake
    // already finds the finished copy in place.
    Batch([&] {
        made = &CreateObject(templateName + "(Clone)", parent);
        made->transform().SetPosition(position);
        made->components_.reserve(it->second.components);
        it->second.build(*made);
        it->second.components = made->components_.size();
    });
    return made;
}

void Engine::Batch(const std::function<void()>& build) {
    ++batchDepth_;
    const size_t first = batch_.size();
    build();
    --batchDepth_;
    if (batchDepth_ > 0) return;
    // A nested batch has returned above and left its components for the outermost one: if an outer
    // build adds A and an inner one B, both wake together, sorted. batch_ is cut back before any
    // Awake runs, so an Awake that starts its own batch doesn't wake these again.
    std::vector<Component*> woken(batch_.begin() + long(first), batch_.end());
    batch_.resize(first);
    std::stable_sort(woken.begin(), woken.end(), RunsBefore);
    for (Component* c : woken) AwakeAndEnable(c);
}

void Engine::RegisterComponent(Component* c) {
    // The new component is already in its object's list with serial 0, so renumbering counts it
    // first and the next line then moves it to the end: live serials 5 and 9 become 2 and 3, the
    // newcomer gets 1 and then 4.
    if (nextSerial_ == UINT32_MAX) RenumberComponents();
    c->serial_ = nextSerial_++;
    if (batchDepth_ > 0) {
        batch_.push_back(c);
        return;
    }
    AwakeAndEnable(c);
}

// Every ordering by creation (Batch, RunStarts, RunUpdates, SendApplicationPause: RunsBefore)
// compares the serials of components that are alive, all of which are in objects_.
void Engine::RenumberComponents() {
    std::vector<Component*> all;
    for (const auto& o : objects_) {
        for (const auto& c : o->components_) all.push_back(c.get());
    }
    nextSerial_ = RenumberInOrder(std::move(all), &Component::serial_);
}

void Engine::AwakeAndEnable(Component* c) {
    GameObject& g = c->gameObject();
    if (!g.activeInHierarchy() || g.destroyPending_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked afresh because Awake may have switched the object off, disabled the component, or
    // toggled it off and on, in which case SetEnabled has already run OnEnable.
    if (c->enabled_ && !c->inEnabledState_ && g.activeInHierarchy()) {
        c->inEnabledState_ = true;
        c->OnEnable();
        OnComponentEnabled(c);
    }
}

void Engine::OnComponentEnabled(Component* c) {
    if (!c->started_ && !c->startQueued_) QueueStart(c);
}

void Engine::QueueStart(Component* c) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void Engine::Destroy(GameObject& object, double delay) {
    if (object.destroyPending_) return;
    // Rounded to the nearest nanosecond: at game time 4 s a delay of 2.5 gives 6,500,000,000.
    // Without a delay the object is marked at once, which hides it from Find and makes further
    // calls do nothing; with one it stays unmarked and can be queued again.
    const int64_t due = clock_.gameNanos + (delay > 0 ? int64_t(delay * 1e9 + 0.5) : 0);
    if (delay <= 0) object.destroyPending_ = true;
    pendingDestroys_.push_back({Ref<GameObject>(&object), due});
}

void Engine::DontDestroyOnLoad(GameObject& object) { object.persistent_ = true; }

GameObject* Engine::Find(const std::string& name) const {
    for (const auto& o : objects_) {
        if (o && !o->destroyPending_ && o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

float Engine::RandomRange(float minInclusive, float maxInclusive) {
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(random_);
}

int Engine::RandomRange(int minInclusive, int maxExclusive) {
    // An empty range returns its lower bound and draws nothing from the generator, since the
    // distribution needs min <= max. Otherwise (0, 3) gives 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(random_);
}

// --- scenes -------------------------------------------------------------------------------

void Engine::RegisterScene(int index, SceneBuilder build) { scenes_[index] = std::move(build); }

void Engine::LoadScene(int index) { pendingScene_ = index; }

void Engine::LoadSceneNow(int index) {
    pendingScene_ = index;
    CarryOutSceneLoad();
}

void Engine::CarryOutSceneLoad() {
    if (pendingScene_ < 0) return;
    // Cleared before the build, so a LoadScene called while building is kept for the end of a
    // later frame. An unknown index drops the request and destroys nothing.
    const int index = std::exchange(pendingScene_, -1);
    auto it = scenes_.find(index);
    if (it == scenes_.end()) return;
    auto keep = [](const GameObject* g) {
        for (const Transform* t = &g->transform(); t; t = t->parent()) {
            if (t->gameObject().persistent_) return true;
        }
        return false;
    };
    for (auto& o : objects_) {
        if (o && !keep(o.get()) && !o->transform().parent()) DestroyNow(*o);
    }
    Compact();
    activeScene_ = index;
    Batch([&] { it->second(*this); });
}

// --- the frame ----------------------------------------------------------------------------

void Engine::RunFrame() { Frame(-1); }

void Engine::RunFrame(int64_t realDeltaNanos) { Frame(realDeltaNanos < 0 ? 0 : realDeltaNanos); }

void Engine::Advance(int64_t realDelta) {
    // The first frame happens at t = 0; every later one moves time on by its step.
    if (clock_.frameCount == 0) {
        realDelta = 0;
    } else if (realDelta < 0) {
        realDelta = fixedStep_.NextNanos();
    }
    clock_.realDeltaNanos = realDelta;
    clock_.realNanos += realDelta;
    int64_t scaled = realDelta;
    // At scale 1 the integer is passed on untouched, free of rounding. Otherwise 16,000,000 ns at
    // 0.5 gives 8,000,000, and at 0 game time stands still while real time goes on.
    if (clock_.timeScale != 1.0) scaled = int64_t(double(realDelta) * clock_.timeScale + 0.5);
    clock_.deltaNanos = scaled;
    clock_.gameNanos += scaled;
    ++clock_.frameCount;
    scheduler_.BeginFrame(clock_.gameNanos, clock_.realNanos, clock_.frameCount);
}

void Engine::Frame(int64_t realDelta) {
    Advance(realDelta);
    if (onInput) onInput();
    services_->RunInputPhase(clock_);
    RunStarts();
    RunUpdates(false);
    scheduler_.RunDue();
    RunUpdates(true);
    if (onRender) onRender();
    scheduler_.RunEndOfFrame();
    // Destroys wait until the phase loops are done, so a Destroy called in a hook never frees the
    // component that is running.
    CarryOutDestroys();
    CarryOutSceneLoad();
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    std::vector<Component*> queue;
    // Swapped out so that a component enabled during a Start goes into the fresh queue and starts
    // next frame.
    queue.swap(startQueue_);
    std::stable_sort(queue.begin(), queue.end(), RunsBefore);
    // Components destroyed since being queued were removed from the queue by DestroyNow.
    for (Component* c : queue) {
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        if (c->hooks_ & Component::kHasUpdate) {
            if (c->UpdatesFromStart()) {
                updateList_.push_back(c);
            } else {
                c->updateDeferred_ = true;
            }
        }
        if (c->hooks_ & Component::kHasLateUpdate) lateList_.push_back(c);
        listsDirty_ = true;
        if (c->hooks_ & Component::kHasStart) c->Start();
    }
}

void Engine::JoinUpdates(Component& c) {
    if (!c.updateDeferred_) return;
    c.updateDeferred_ = false;
    updateList_.push_back(&c);
    listsDirty_ = true;
}

void Engine::RunUpdates(bool late) {
    if (listsDirty_) {
        for (auto* list : {&updateList_, &lateList_}) {
            // Nulls go before the sort, since RunsBefore reads through both pointers.
            list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
            std::stable_sort(list->begin(), list->end(), RunsBefore);
        }
        listsDirty_ = false;
    }
    auto& list = late ? lateList_ : updateList_;
    // Indexed, with the size read each time, because a hook may call JoinUpdates and grow the
    // list.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
    }
}

void Engine::CarryOutDestroys() {
    if (pendingDestroys_.empty()) return;
    bool any = false;
    // OnDestroy may destroy more objects; those due now go in this same pass.
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        if (pendingDestroys_[i].due > clock_.gameNanos) continue;
        // Copied, since OnDestroy can add to pendingDestroys_ and move its storage. The entry is
        // then emptied so that the erase below removes it, while entries not yet due stay.
        Ref<GameObject> target = pendingDestroys_[i].object;
        pendingDestroys_[i].object = nullptr;
        if (GameObject* g = target.get()) {
            DestroyNow(*g);
            any = true;
        }
    }
    pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                          [](const PendingDestroy& p) { return !p.object; }),
                           pendingDestroys_.end());
    if (any) Compact();
}

void Engine::DestroyNow(GameObject& object) {
    if (!object.Alive()) return;
    object.destroyPending_ = true;
    const std::span<Transform* const> children = object.transform().children();
    // A copy, because each child detaches itself from this list at the end of its own DestroyNow.
    // Children go first, so their OnDestroy still finds the parent's components.
    for (Transform* child : std::vector<Transform*>(children.begin(), children.end())) {
        DestroyNow(child->gameObject());
    }
    for (auto& owned : object.components_) {
        Component* c = owned.get();
        if (c->inEnabledState_) {
            c->inEnabledState_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        scheduler_.StopAll(c);
        c->MarkDestroyed();
        // Nulled rather than erased: a RunUpdates loop may be under way, and shifting the list
        // would make it skip a component.
        std::replace(updateList_.begin(), updateList_.end(), c, static_cast<Component*>(nullptr));
        std::replace(lateList_.begin(), lateList_.end(), c, static_cast<Component*>(nullptr));
        if (c->startQueued_) {
            std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
        }
    }
    listsDirty_ = true;
    object.MarkDestroyed();
    // Detached at once, so a surviving parent stops listing it before Compact frees it.
    object.transform().SetParent(nullptr);
}

void Engine::Compact() {
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr), startQueue_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return !o->Alive(); }),
                   objects_.end());
}

void Engine::SendApplicationPause(bool paused) {
    // Gathered before any hook runs, so a hook may add objects without disturbing the walk.
    // Disabled components are told too, as long as they have woken.
    std::vector<Component*> all;
    for (auto& o : objects_) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components_) {
            if (c->awoken_) all.push_back(c.get());
        }
    }
    std::stable_sort(all.begin(), all.end(), RunsBefore);
    for (Component* c : all) {
        if (c->Alive()) c->OnApplicationPause(paused);
    }
}

}  // namespace engine
