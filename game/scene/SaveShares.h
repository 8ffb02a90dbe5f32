// The game's side of the save scheduler: which subsystem writes each share of a full save,
// when the game counts as loaded, and what a return from the background does.
#pragma once

namespace game {

class SavingScript;

void WireSaveShares(SavingScript& saving);

}  // namespace game
