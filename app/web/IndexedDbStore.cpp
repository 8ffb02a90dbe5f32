// The browser build's durable store: IndexedDB, read whole by the page before the game starts.
#include "app/boot/PlatformStore.h"
#include "platform/web/IndexedDbPrefsBackend.h"

namespace app {

std::unique_ptr<engine::PrefsBackend> OpenPlatformStore(const std::filesystem::path& /*dataFolder*/) {
    return std::make_unique<web::IndexedDbPrefsBackend>();
}

}  // namespace app
