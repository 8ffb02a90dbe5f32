// The preference keys that are not in a subsystem's field table, in one place. The economy's
// keys are listed by its field table (game/economy/StatsFields.h).
#pragma once

namespace persistence::keys {

// Time marks of the last full save.
inline constexpr const char* kDateString = "DateString";
inline constexpr const char* kLastSavedUptime = "LastSavedUptime";
// Present in every game started since it existed: selects the offline factor 0.19.
inline constexpr const char* kNewIncome = "new_income";
// Which game this is (game/persistence/GameId.h): set when a new game starts, so its backups
// are told from another game's.
inline constexpr const char* kGameId = "GameId";
// Prestiges done, and the mark of a reset waiting for its first save.
inline constexpr const char* kPrestidge = "prestidge";
inline constexpr const char* kPrestidgeLoad = "prestidge_load";
// The count the pending reset raises from, committed with the mark: every start that finds the
// mark comes to the same count, however often the game closes before the reset's first save.
inline constexpr const char* kPrestidgeBefore = "prestidge_before";
// 1 once the player has rated the game: the rating prompt never comes back.
inline constexpr const char* kRated = "rated";
// Tools held for clearing obstacles.
inline constexpr const char* kAxes = "axes";
inline constexpr const char* kDynamites = "dynamites";
// The layout record.
inline constexpr const char* kNewData = "newData";
// The statistics chart: its samples ("money power;…", number texts, the oldest first) and the
// seconds of play since the newest one.
inline constexpr const char* kGainHistory = "GainHistory";
inline constexpr const char* kGainHistorySeconds = "GainHistorySeconds";
// How amounts are shown: 0 (or absent) short suffixes, 1 scientific notation. Saves never depend on it.
inline constexpr const char* kNumberDisplay = "number_display";

// Seconds the game has been played in front of the player, over every prestige (number text):
// the cloud save tells the newer of two copies by it. Absent in older saves: 0.
inline constexpr const char* kPlayTime = "PlayTime";
// The cloud save's link of this device (game/persistence/CloudSync.h). They belong to the
// device, not to the game: a copy going up leaves them out, a copy coming down keeps the
// device's own. Every one starts with kCloudPrefix.
inline constexpr const char* kCloudPrefix = "cloud_";
inline constexpr const char* kCloudServer = "cloud_server";  // absent: the address the build names
inline constexpr const char* kCloudToken = "cloud_token";    // never written to the log; empty: not linked
inline constexpr const char* kCloudBase = "cloud_base";      // the id of the copy last synced; -1: none
inline constexpr const char* kCloudSyncedPlayTime = "cloud_synced_play_time";  // its play time
inline constexpr const char* kCloudLastSync = "cloud_last_sync";  // when it was stored, ISO-8601 UTC
inline constexpr const char* kCloudSent = "cloud_sent_play_time";  // a copy sent, its answer not yet heard (empty: none)

}  // namespace persistence::keys
