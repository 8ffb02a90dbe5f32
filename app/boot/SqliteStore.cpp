// The desktop's durable store: one SQLite database in the data folder.
#include "app/boot/PlatformStore.h"

#include "engine/prefs/SqlitePrefsBackend.h"

namespace app {

std::unique_ptr<engine::PrefsBackend> OpenPlatformStore(const std::filesystem::path& dataFolder) {
    return std::make_unique<engine::SqlitePrefsBackend>(dataFolder / engine::kPrefsFileName);
}

}  // namespace app
