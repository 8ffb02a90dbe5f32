// The list of placed buildings in the order they were added: what the layout save writes.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace game {

class Building;

// Owned by the saved-game manager, which makes its list the current one while it lives.
// A building that explodes takes itself off the list so that it is not saved any more.
class BuildingsScripts {
public:
    BuildingsScripts() = default;
    ~BuildingsScripts();
    BuildingsScripts(const BuildingsScripts&) = delete;
    BuildingsScripts& operator=(const BuildingsScripts&) = delete;

    void Add(Building* building);
    // Takes every entry of that building off the list; nothing happens if it is not listed.
    void Remove(const Building* building);
    bool Contains(const Building* building) const;
    // Entries may read as null once their building has been destroyed.
    const std::vector<engine::Ref<Building>>& items() const { return items_; }
    void Clear() { items_.clear(); }

    // The list of the running game; null when there is none.
    static BuildingsScripts* Current();
    static void SetCurrent(BuildingsScripts* list);

private:
    std::vector<engine::Ref<Building>> items_;
};

}  // namespace game
