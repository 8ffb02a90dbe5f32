// What taps on plants and generators share: the mode test and the info-window title.
#include "game/ui/BuildingTaps.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "game/ui/GUI.h"

namespace game {

bool TapsBlocked() {
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    return gui && (gui->buildMode || gui->deleteMode);
}

std::string TitleText(engine::Engine& engine, const char* key) {
    const engine::LocalizationStore* store = engine.services().localization;
    return store ? store->GetText(key) : std::string(key);
}

}  // namespace game
