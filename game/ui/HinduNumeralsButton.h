// The Arabic-digits setting: a check button shown only while the game runs in Arabic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/localization/LanguageListener.h"

namespace engine {
class GameObject;
class Image;
class LocalizationStore;
class Text;
}  // namespace engine

namespace game {

class HinduNumeralsButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> hinduButton;
    engine::Ref<engine::Image> checkImage;  // enabled while the setting is on
    engine::Ref<engine::Text> text;
    // Shown in Arabic only, so the label is the same in every language.
    static constexpr const char* hinduNumeralsText = "أرقام هندية";
    static inline engine::Static<bool> hinduNumerals{false};  // the setting as loaded
    static constexpr const char* hinduNumeralsKey = "hindu_numerals";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void HinduButtonClick();
    void SetupButton();
    // Stores the setting and reloads Arabic, which tells every language listener.
    void SetupHindu();
    bool GetHinduNumeralsValue();
    void SetHinduNumeralsValue(bool value);

private:
    void OnChangeLanguage(engine::LocalizationStore& languageManager);

    engine::LanguageListener languageListener_;
};

}  // namespace game
