// The saved-game manager of the map: it owns the list of placed buildings that the layout save writes.
#include "game/map/GameData.h"

namespace game {

void GameData::Awake() {
    data = this;
    BuildingsScripts::SetCurrent(&buildingsScripts);
}

void GameData::OnDestroy() {
    if (BuildingsScripts::Current() == &buildingsScripts) BuildingsScripts::SetCurrent(nullptr);
    if (data.get() == this) data = nullptr;
}

}  // namespace game
