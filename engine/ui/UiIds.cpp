// The id registry: dead entries are replaced silently (a reloaded scene registers again).
#include "engine/ui/UiIds.h"

#include "engine/log/Log.h"

namespace engine {

// An entry may outlast its object: Find then gives null and Register overwrites it. A live holder
// keeps its id, so even registering the same object again is refused.
bool UiIds::Register(const std::string& id, GameObject& object) {
    auto it = ids_.find(id);
    if (it != ids_.end() && it->second) {
        Log::Error("UI id \"{}\" registered twice (held by \"{}\", refused for \"{}\")", id, it->second->name(),
                   object.name());
        return false;
    }
    ids_[id] = Ref<GameObject>(&object);
    return true;
}

void UiIds::Unregister(const std::string& id) { ids_.erase(id); }

GameObject* UiIds::Find(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second.get();
}

// Scans the map, which is keyed by id; an object under several ids gives the first in id order.
std::string UiIds::IdOf(const GameObject& object) const {
    for (const auto& [id, ref] : ids_) {
        if (ref.get() == &object) return id;
    }
    return {};
}

}  // namespace engine
