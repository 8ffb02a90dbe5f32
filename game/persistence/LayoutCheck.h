// What the list restore can put on the map. The layout load asks it of the stored record, and
// every way a save comes in from outside (import, paste, a backup restored) asks it before
// anything changes, so a layout the game cannot play never replaces one it can.
#pragma once

#include <string>

#include "game/persistence/NewPlayerData.h"

namespace game {

// Empty when every stored building is of a known kind and stands on a map tile, and there are
// no more of them than the map has tiles; otherwise what is wrong, naming the first building
// at fault.
std::string UnplayableLayout(const persistence::NewPlayerData& record);

}  // namespace game
