// Null-safe setters for the scene objects a component holds by Ref: a reference whose object is
// gone (or was never wired by the scene) is left alone.
#pragma once

#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) { SetShown(object.get(), shown); }
// Shows or hides the object a component sits on.
template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.get()) p->gameObject().SetActive(shown);
}

inline void Fire(const engine::Ref<engine::Animator>& anim, const char* trigger) {
    if (engine::Animator* a = anim.get()) a->SetTrigger(trigger);
}

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->text = std::move(value);
}

inline void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.get()) b->interactable = interactable;
}

inline engine::Ref<engine::Animator> AnimatorOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* g = object.get();
    return g ? g->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace game
