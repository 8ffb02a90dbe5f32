// The list of placed buildings in the order they were added: what the layout save writes.
#include "game/map/BuildingsScripts.h"

#include <algorithm>

#include "game/map/Building.h"

namespace game {
namespace {

BuildingsScripts* current = nullptr;

}  // namespace

BuildingsScripts::~BuildingsScripts() {
    if (current == this) current = nullptr;
}

void BuildingsScripts::Add(Building* building) { items_.emplace_back(building); }

void BuildingsScripts::Remove(const Building* building) {
    if (!building) return;  // dead entries are not "that building"
    std::erase_if(items_, [building](const engine::Ref<Building>& r) { return r.get() == building; });
}

bool BuildingsScripts::Contains(const Building* building) const {
    return std::any_of(items_.begin(), items_.end(),
                       [building](const engine::Ref<Building>& r) { return r.get() == building; });
}

BuildingsScripts* BuildingsScripts::Current() { return current; }

void BuildingsScripts::SetCurrent(BuildingsScripts* list) { current = list; }

}  // namespace game
