// The font switch by language.
#include "game/ui/ChangeFont.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/ui/FontsAssets.h"

namespace game {
namespace {

// Removes every part in square brackets, double or single quotes or parentheses, each from
// its opening mark to the last closing one (as the greedy pattern "(\\[.*\\])|(\".*\")|('.*')|(\\(.*\\))"
// would), then trims the blanks around what is left.
std::string CleanName(const std::string& name) {
    std::string bare;
    for (size_t i = 0; i < name.size(); ++i) {
        const char open = name[i];
        // For a quote the closing mark is the same character; '\0' says that this character opens
        // nothing.
        const char close = open == '[' ? ']' : open == '(' ? ')' : (open == '"' || open == '\'') ? open : '\0';
        // Searches from the end of the whole name, so "[a] b [c] d" loses everything from the
        // first bracket to the last and leaves "d".
        const size_t last = close ? name.find_last_of(close) : std::string::npos;
        // Without a closing mark further on, the character is kept as ordinary text. A lone quote
        // finds itself, so last equals i and it stays.
        if (last != std::string::npos && last > i) {
            i = last;
        } else {
            bare += open;
        }
    }
    const size_t first = bare.find_first_not_of(" \t");
    // Nothing but blanks is left, or nothing at all; substr would throw if it were given npos as
    // its start.
    if (first == std::string::npos) return {};
    return bare.substr(first, bare.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void ChangeFont::Start() {
    // Has to come before the first language change is applied, which needs both the text and the
    // place of its material.
    Setup();
    if (engine::LocalizationStore* store = engine().services().localization) {
        listener_ = store->AddListener([this](engine::LocalizationStore& s) { Instance_OnChangeLanguage(s); });
        // Applies the current language right away, without waiting for the player to change it.
        Instance_OnChangeLanguage(*store);
    }
}

// The callback holds a raw this, so the listener is given up before the component goes away.
void ChangeFont::OnDestroy() { listener_.Reset(); }

void ChangeFont::Setup() {
    text = gameObject().GetComponent<engine::Text>();
    const FontsAssets* assets = FontsAssets::Instance.get();
    if (!text.get() || !assets) return;
    // Both sides are compared cleaned, so "Outline (Instance)" matches "Outline". Without a match
    // currentMaterial keeps its value, by default 0, the first look.
    const std::string own = CleanName(text->material);
    const std::vector<std::string>& standard = assets->standardMaterials;
    for (size_t i = 0; i < standard.size(); ++i) {
        if (CleanName(standard[i]) == own) {
            currentMaterial = static_cast<int32_t>(i);
            return;
        }
    }
}

void ChangeFont::Instance_OnChangeLanguage(engine::LocalizationStore&) {
    engine::Text* t = text.get();
    const FontsAssets* assets = FontsAssets::Instance.get();
    if (!t || !assets) return;
    // The code is read from StatsManager and not from the store that sent the change, so it must
    // be up to date before the listeners run.
    const std::string& code = StatsManager::languageCode.get();
    const std::string* font = &assets->standardFont;
    const std::vector<std::string>* materials = &assets->standardMaterials;
    if (code == "zh-CN" || code == "zh" || code == "zh-TW") {
        font = &assets->chineseFont;
        materials = &assets->chineseMaterials;
    } else if (code == "ko") {
        font = &assets->koreanFont;
        materials = &assets->koreanMaterials;
    } else if (code == "ru" || code == "uk" || code == "bg") {
        font = &assets->russianFont;
        // A text already in the standard font keeps its material untouched. One coming back from
        // another font passes this branch and gets the standard font and look chosen above.
        materials = &assets->russianMaterials;
    } else if (t->font == assets->standardFont) {
        return;
    }
    t->font = *font;
    // The lists may differ in length: when this one has no entry at that place, the font changes
    // and the material stays.
    if (currentMaterial >= 0 && static_cast<size_t>(currentMaterial) < materials->size()) {
        t->material = (*materials)[static_cast<size_t>(currentMaterial)];
    }
}

}  // namespace game
