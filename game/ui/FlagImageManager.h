// Shows the flag of the current language on its image.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/localization/LanguageListener.h"

namespace engine {
class Image;
class LocalizationStore;
}  // namespace engine

namespace game {

class FlagImageManager : public engine::Component {
public:
    engine::Ref<engine::Image> image;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnChangeLanguage(engine::LocalizationStore& languageManager);

private:
    engine::LanguageListener listener_;
};

// The current language's own name ("Deutsch", "日本語") on the text beside it.
class LanguageNameText : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void OnChangeLanguage(engine::LocalizationStore& languageManager);

private:
    engine::LanguageListener listener_;
};

}  // namespace game
