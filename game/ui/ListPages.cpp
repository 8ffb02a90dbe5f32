// Pages for a list that does not fit its panel.
#include "game/ui/ListPages.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ui/Sound.h"

namespace game {

void ListPages::Arrange(const std::vector<engine::GameObject*>& items) {
    const int32_t count = int32_t(items.size());
    const int32_t pages = count > 0 ? PageOf(count - 1) + 1 : 1;
    page = page < 0 ? 0 : (page >= pages ? pages - 1 : page);
    for (int32_t i = 0; i < count; ++i) {
        engine::UiRect* rect = items[size_t(i)] ? items[size_t(i)]->GetComponent<engine::UiRect>() : nullptr;
        if (!rect) continue;
        const float y = firstY + stepY * float(i % perPage);
        rect->SetAnchoredPosition({0, PageOf(i) == page ? y : y - kParkedDrop});
    }
    if (engine::Text* t = pageText.get()) t->text = std::to_string(page + 1) + " / " + std::to_string(pages);
    if (engine::Button* b = previousButton.get()) b->interactable = page > 0;
    if (engine::Button* b = nextButton.get()) b->interactable = page < pages - 1;
}

void ListPages::NextPage() { TurnTo(page + 1); }

void ListPages::PreviousPage() { TurnTo(page - 1); }

void ListPages::TurnTo(int32_t next) {
    Sound::Play(&Sound::ButtonSound);
    page = next;
    if (onPageChanged) onPageChanged();
}

}  // namespace game
