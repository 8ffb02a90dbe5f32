// Active flags and their propagation to components and children.
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Names.h"

namespace engine {

namespace {
const std::string& Untagged() {
    static const std::string& untagged = InternedName("Untagged");
    return untagged;
}
}  // namespace

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(&InternedName(std::move(name))), tag_(&Untagged()) {}

void GameObject::SetName(std::string n) { name_ = &InternedName(std::move(n)); }

void GameObject::SetTag(std::string t) { tag_ = &InternedName(std::move(t)); }

GameObject::~GameObject() {
    if (transform_.parent()) transform_.SetParent(nullptr);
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
    c->objectActive_ = activeInHierarchy();
    engine_.RegisterComponent(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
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
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            engine_.AwakeAndEnable(c);
        } else {
            if (c->inEnabledState_) {
                c->inEnabledState_ = false;
                c->OnDisable();
            }
            engine_.scheduler().StopRoutines(c);
        }
    }
    for (Transform* child : transform_.children()) {
        GameObject& g = child->gameObject();
        if (g.activeSelf_) g.PropagateActive(wasActive);
    }
}

}  // namespace engine
