// Texts of the current language, upper-cased.
#include "game/ui/Localized.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "game/ui/TextCase.h"

namespace game {

std::string LocalizedUpper(engine::Engine& engine, const char* key) {
    const engine::LocalizationStore* store = engine.services().localization;
    if (!store) return UpperCase(key);
    return UpperCase(store->GetText(key), store->CurrentLanguageCode());
}

}  // namespace game
