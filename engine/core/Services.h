// The process-wide services an Engine carries besides its objects. The app fills in the
// ones it provides (preferences, languages, clocks); the rest are the engine's own.
#pragma once

#include <memory>

namespace os {
class DeviceClock;
}

namespace engine {

class PreferenceStore;
class LocalizationStore;

struct Services {
    Services();
    ~Services();

    // Provided by the app (or a test); null until then.
    PreferenceStore* prefs = nullptr;
    LocalizationStore* localization = nullptr;
    os::DeviceClock* clock = nullptr;
    // Started with the developer flag: developer-only controls may be reachable.
    bool developerMode = false;
};

}  // namespace engine
