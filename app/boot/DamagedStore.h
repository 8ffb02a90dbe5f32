// Opening the data folder's store so that a damaged one never stands in the way back: it is
// moved aside whole under a dated name (kept for a tool or a player) and an empty store opens
// in its place. The game then starts on the newest backup (GameHost); the save tool's restore
// and import write over the empty store.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "platform/os/DeviceClock.h"

namespace app {

struct SetAsideStore {
    std::filesystem::path keptAs;  // "…/prefs.db.damaged-2027-01-04T120000"
    std::string damage;            // what the store said was wrong with it
};

// The store of `dataFolder`; `setAside` is filled when a damaged one had to go. Null with a
// message when the store cannot be opened for another reason (another program's, a newer
// game's, read-only, out of reach) or the damaged one cannot be moved; it is then left as it is.
std::unique_ptr<engine::PreferenceStore> OpenStoreSettingAsideDamage(const std::filesystem::path& dataFolder,
                                                                     os::Ticks utcNow,
                                                                     std::optional<SetAsideStore>& setAside,
                                                                     std::string& error);

// ".damaged-2027-01-04T120000" (UTC): what follows the store's name once it is set aside.
std::string DamagedSuffix(os::Ticks utc);

}  // namespace app
