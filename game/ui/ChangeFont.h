// Puts the language's font on a text: the Chinese, Korean or Cyrillic font, else the standard
// one, keeping the text's look (its material's place in the lists of FontsAssets).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/localization/LanguageListener.h"

namespace engine {
class LocalizationStore;
class Text;
}  // namespace engine

namespace game {

class ChangeFont : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    int32_t currentMaterial = 0;

    void Start() override;
    void OnDestroy() override;

    // Finds the text and the place of its material among the standard looks.
    void Setup();
    void Instance_OnChangeLanguage(engine::LocalizationStore& thisLanguageManager);

private:
    engine::LanguageListener listener_;
};

}  // namespace game
