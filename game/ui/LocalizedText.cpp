// Localized labels: filled on the first frame and again at each language change.
#include "game/ui/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/ui/Text.h"
#include "game/ui/Localized.h"

namespace game {

void LocalizedText::Start() {
    Refresh();
    if (engine::LocalizationStore* store = engine().services().localization) {
        listener_ = store->AddListener([this](engine::LocalizationStore&) { Refresh(); });
    }
}

void LocalizedText::OnDestroy() { listener_.Reset(); }

void LocalizedText::Refresh() {
    if (auto* text = gameObject().GetComponent<engine::Text>()) text->text = LocalizedUpper(engine(), key.c_str());
}

}  // namespace game
