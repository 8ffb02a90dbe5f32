// A scene object: name, tag, active flag, transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "engine/core/CompactArray.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return *label_->name; }
    void SetName(std::string n);
    const std::string& tag() const { return *label_->tag; }
    void SetTag(std::string t);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Adds a component; its Awake/OnEnable run now if the object is active (or when the
    // surrounding Instantiate/scene build finishes).
    template <class T, class... A>
    T* AddComponent(A&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    std::span<const std::unique_ptr<Component>> components() const { return components_.view(); }

    bool destroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Transform;
    template <class T>
    static constexpr uint8_t HookMask();
    void Attach(Component* c, uint8_t hooks, int order);
    void PropagateActive(bool wasActive);
    // Tells the components of this object and its children whether they are active in the
    // hierarchy now, so that a frame's hook loops need not walk parent chains.
    void RefreshActive();

    // A name and a tag, each kept once (engine/core/Names.h), and the pair kept once too:
    // every clone of a template shares one.
    struct Label {
        const std::string* name;
        const std::string* tag;
        bool operator==(const Label&) const = default;
    };
    static const Label& KeptLabel(Label label);

    Engine& engine_;
    const Label* label_;
    Transform transform_{*this};
    // Sized to its template's count when instantiated; the flags below sit in its spare bytes.
    [[no_unique_address]] CompactArray<std::unique_ptr<Component>, uint16_t> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;  // survives scene loads
};

// A component type may declare `static constexpr int kExecutionOrder = N;`.
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        static_assert(T::kExecutionOrder >= INT16_MIN && T::kExecutionOrder <= INT16_MAX,
                      "execution orders are kept in 16 bits");
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}

template <class T>
constexpr uint8_t GameObject::HookMask() {
    uint8_t mask = 0;
    // A hook counts as overridden when T (or a base between T and Component) declares it.
    if (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) mask |= Component::kHasStart;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= Component::kHasUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= Component::kHasLateUpdate;
    return mask;
}

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    components_.push_back(std::move(owned));
    Attach(raw, HookMask<T>(), ExecutionOrderOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (auto* t = child->gameObject().GetComponentInChildren<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
