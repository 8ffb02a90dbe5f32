// The durable store's backend of the platform the game is built for: SQLite's prefs.db in the
// data folder on the desktop (SqliteStore.cpp), the browser's IndexedDB in the web build
// (app/web/IndexedDbPrefsBackend.cpp). Each build links exactly one of them.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/PreferenceStore.h"

namespace app {

std::unique_ptr<engine::PrefsBackend> OpenPlatformStore(const std::filesystem::path& dataFolder);

}  // namespace app
