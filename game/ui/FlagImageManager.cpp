// The flag and the name of the current language.
#include "game/ui/FlagImageManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// Keeps a flag image and a language name in step with the chosen language. Both components work
// alike: Start adds a listener to the localization store and applies the current language at once,
// and OnDestroy gives the listener up. The image is found here, in Awake, so that it is ready for
// that first call from Start.
void FlagImageManager::Awake() { image = gameObject().GetComponent<engine::Image>(); }

void FlagImageManager::Start() {
    if (engine::LocalizationStore* store = engine().services().localization) {
        listener_ = store->AddListener([this](engine::LocalizationStore& s) { OnChangeLanguage(s); });
        OnChangeLanguage(*store);
    }
}

// The callback captured a raw this and must not outlive the component.
void FlagImageManager::OnDestroy() { listener_.Reset(); }

void FlagImageManager::OnChangeLanguage(engine::LocalizationStore& languageManager) {
    // The language code is the sprite's name: "ko" gives "flags/ko".
    if (engine::Image* flag = image.get()) flag->sprite = "flags/" + languageManager.CurrentLanguageCode();
}

void LanguageNameText::Start() {
    if (engine::LocalizationStore* store = engine().services().localization) {
        listener_ = store->AddListener([this](engine::LocalizationStore& s) { OnChangeLanguage(s); });
        OnChangeLanguage(*store);
    }
}

void LanguageNameText::OnDestroy() { listener_.Reset(); }

void LanguageNameText::OnChangeLanguage(engine::LocalizationStore& languageManager) {
    const engine::Language* language = languageManager.CurrentLanguage();
    // Without a current language the text is emptied, so the name of the previous one does not
    // linger.
    if (auto* text = gameObject().GetComponent<engine::Text>()) text->text = language ? language->name : std::string();
}

}  // namespace game
