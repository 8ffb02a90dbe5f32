// Which game a store (or a backup of one) belongs to: an id drawn when a new game starts and
// kept under "GameId" from its first save on, so the backups of one game are told from
// another's. A store from before the id existed has none: it counts as a game of its own.
#pragma once

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace persistence {

inline constexpr size_t kGameIdLength = 16;

// 16 lowercase hexadecimal digits, from the system's random source (not the game's seeded
// one: two new games on the same seed are still two games).
std::string NewGameId();
// The form NewGameId writes; anything else under the key counts as no id.
bool IsGameId(const std::string& text);
// The id of the store holding `entries`; empty when it has none.
std::string GameIdOf(const std::vector<engine::PrefEntry>& entries);
// The start of a new game: a store without an id (or with one not of that form) gets a new
// one; an id it has stays, so a start again before the first save is still the same game.
void EnsureGameId(engine::PreferenceStore& prefs);

}  // namespace persistence
