// A damaged store moved aside, and an empty one opened in its place.
#include "app/boot/DamagedStore.h"

#include <fmt/core.h>

#include "app/boot/PlatformStore.h"
#include "platform/os/CivilTime.h"

namespace app {

// Opens the data folder's store and, when its backend reports damage, has that store moved aside
// and opens a second one in its place. The UTC ticks become the suffix of the kept name. Any other
// failure to open returns null before anything is moved.
std::string DamagedSuffix(os::Ticks utc) {
    const os::CivilTime t = os::CivilFromTicks(utc);
    return fmt::format(".damaged-{:04}-{:02}-{:02}T{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::unique_ptr<engine::PreferenceStore> OpenStoreSettingAsideDamage(const std::filesystem::path& dataFolder,
                                                                     os::Ticks utcNow,
                                                                     std::optional<SetAsideStore>& setAside,
                                                                     std::string& error) {
    std::unique_ptr<engine::PrefsBackend> backend = OpenPlatformStore(dataFolder);
    // The next line moves the backend into the store, so this reference is the way to ask Damaged
    // and SetAside after a failed Open. It relies on the first store still holding its backend.
    engine::PrefsBackend& opening = *backend;
    auto store = std::make_unique<engine::PreferenceStore>(std::move(backend));
    if (store->Open(error)) return store;
    if (!opening.Damaged()) return nullptr;
    const std::string damage = error;
    std::filesystem::path keptAs;
    if (!opening.SetAside(DamagedSuffix(utcNow), keptAs, error)) {
        error = damage + "; " + error;
        return nullptr;
    }
    store = std::make_unique<engine::PreferenceStore>(OpenPlatformStore(dataFolder));
    if (!store->Open(error)) return nullptr;
    setAside = SetAsideStore{keptAs, damage};
    return store;
}

}  // namespace app
