// Active flags and their propagation to components and children.
#include "engine/core/GameObject.h"

#include <functional>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Names.h"

namespace engine {

namespace {
// Keeps an object's name and tag as one shared label and carries active changes down the tree.
// SetActive first refreshes the objectActive_ flag of the components in the whole subtree, then
// PropagateActive runs the hooks, so a hook already sees the new state in objects not yet visited.
const std::string& Untagged() {
    static const std::string& untagged = InternedName("Untagged");
    return untagged;
}
}  // namespace

const GameObject::Label& GameObject::KeptLabel(Label label) {
    struct Hash {
        size_t operator()(const Label& l) const {
            return std::hash<const void*>()(l.name) * 31 + std::hash<const void*>()(l.tag);
        }
    };
    // Never freed, as the names themselves.
    static auto* pool = new std::unordered_set<Label, Hash>;
    // Labels compare by pointer, which works because equal names share one string. The set's
    // elements don't move when it grows, so the returned reference stays good.
    return *pool->insert(label).first;
}

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), label_(&KeptLabel({&InternedName(std::move(name)), &Untagged()})) {}

void GameObject::SetName(std::string n) { label_ = &KeptLabel({&InternedName(std::move(n)), label_->tag}); }

void GameObject::SetTag(std::string t) { label_ = &KeptLabel({label_->name, &InternedName(std::move(t))}); }

GameObject::~GameObject() {
    if (transform_.parent()) transform_.SetParent(nullptr);
    // Children outlive the object as roots, so their active flags are worked out again without it.
    for (Transform* child : transform_.children()) {
        child->parent_ = nullptr;
        child->gameObject().RefreshActive();
    }
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::Attach(Component* c, uint8_t hooks, int order) {
    c->gameObject_ = this;
    c->hooks_ = hooks;
    c->executionOrder_ = order;
    // Must come before RegisterComponent, which may run Awake and OnEnable at once.
    c->objectActive_ = activeInHierarchy();
    engine_.RegisterComponent(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the object's own flag changes, and no hook runs.
    if (activeInHierarchy() == wasActive) return;
    RefreshActive();
    PropagateActive(wasActive);
}

void GameObject::RefreshActive() {
    const bool active = activeInHierarchy();
    for (const auto& c : components_) c->objectActive_ = active;
    for (Transform* child : transform_.children()) child->gameObject().RefreshActive();
}

void GameObject::PropagateActive(bool wasActive) {
    // Children whose own flag is off stay inactive either way.
    const bool nowActive = !wasActive;
    // Indexed because a hook may add components and move the array.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            engine_.AwakeAndEnable(c);
        } else {
            if (c->inEnabledState_) {
                c->inEnabledState_ = false;
                c->OnDisable();
            }
            // Deactivating ends the component's routines, unlike SetEnabled(false), which leaves
            // them running.
            engine_.scheduler().StopRoutines(c);
        }
    }
    for (Transform* child : transform_.children()) {
        GameObject& g = child->gameObject();
        if (g.activeSelf_) g.PropagateActive(wasActive);
    }
}

}  // namespace engine
