// Stable ids of the game's controls and texts ("GUI.SellPower", "GUI.moneyText") -> objects.
// An id names one live object; registering it again while that object lives is an error.
#pragma once

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class UiIds {
public:
    // False (and an error in the log) if the id is taken by a live object.
    bool Register(const std::string& id, GameObject& object);
    void Unregister(const std::string& id);
    // The live object of an id, or null.
    GameObject* Find(const std::string& id) const;
    // The id of an object, or empty (the renderer's debug overlay).
    std::string IdOf(const GameObject& object) const;

    // Every id with a live object, in id order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [id, ref] : ids_) {
            if (GameObject* g = ref.get()) f(id, *g);
        }
    }

private:
    std::map<std::string, Ref<GameObject>> ids_;
};

}  // namespace engine
