// Texts of the current language, upper-cased.
#include "game/ui/Localized.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "game/ui/TextCase.h"

namespace game {

// Looks a key up in the language store and upper-cases it by that language's rules; Filled then
// puts values into numbered marks.
std::string LocalizedUpper(engine::Engine& engine, const char* key) {
    const engine::LocalizationStore* store = engine.services().localization;
    if (!store) return UpperCase(key);
    return UpperCase(store->GetText(key), store->CurrentLanguageCode());
}

std::string Filled(std::string text, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted value, so a value that itself contains "{0}" is
        // not filled again without end.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

}  // namespace game
