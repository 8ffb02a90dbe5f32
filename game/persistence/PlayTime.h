// The seconds the game has been played (the app in front, frames running), over every prestige
// of this store. Saved with every full save; the cloud save tells the newer copy by it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/prefs/PreferenceStore.h"

namespace persistence {

class PlayTime : public engine::Component {
public:
    static inline engine::Ref<PlayTime> Instance;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Into the store with the rest of a full save.
    void Save(engine::PreferenceStore& store) const;

    double seconds = 0;
};

// The play time a store (or a store text's entries) holds; 0 when it has none.
double StoredPlayTime(const std::vector<engine::PrefEntry>& entries);

}  // namespace persistence
