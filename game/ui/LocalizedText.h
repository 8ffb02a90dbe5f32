// A text that shows one localization key, upper-cased, and follows language changes.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/localization/LanguageListener.h"

namespace game {

class LocalizedText : public engine::Component {
public:
    std::string key;

    void Start() override;
    void OnDestroy() override;
    void Refresh();

private:
    engine::LanguageListener listener_;
};

}  // namespace game
