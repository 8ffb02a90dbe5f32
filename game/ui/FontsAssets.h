// The fonts and letter looks the texts switch between by language; one instance in the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class FontsAssets : public engine::Component {
public:
    static inline engine::Ref<FontsAssets> Instance;

    std::string standardFont, koreanFont, russianFont, chineseFont;
    // Each list holds the same looks in the same order: shadowed, plain.
    std::vector<std::string> standardMaterials, koreanMaterials, russianMaterials, chineseMaterials;

    FontsAssets();
    void Awake() override { Instance = this; }
    void OnDestroy() override;
};

}  // namespace game
