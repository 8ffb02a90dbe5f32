// Pages for a list that does not fit its panel.
#include "game/ui/ListPages.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ui/Sound.h"
#include "game/ui/ShapedPlaces.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

constexpr engine::Vec2 kArrowSize{130, 110};
constexpr float kArrowX = 300;
constexpr float kFooterHeight = 150, kFooterLift = 25;
const ui::LabelStyle kPageStyle{40, engine::TextAlign::MiddleCenter, ui::style::kInk, true};

}  // namespace

void ListPages::Keep(std::shared_ptr<std::vector<engine::Ref<engine::GameObject>>> items) {
    // The callback shares ownership of the vector, so items added to it later are placed at the
    // next turn.
    onPageChanged = [this, items] {
        std::vector<engine::GameObject*> list;
        for (const auto& r : *items) list.push_back(r.get());
        Arrange(list);
    };
    onPageChanged();
}

void ListPages::Arrange(const std::vector<engine::GameObject*>& items) {
    const int32_t count = int32_t(items.size());
    const int32_t pages = count > 0 ? PageOf(count - 1) + 1 : 1;
    page = page < 0 ? 0 : (page >= pages ? pages - 1 : page);
    for (int32_t i = 0; i < count; ++i) {
        engine::UiRect* rect = items[size_t(i)] ? items[size_t(i)]->GetComponent<engine::UiRect>() : nullptr;
        if (!rect) continue;
        const float y = firstY + stepY * float(Counted(i) % perPage);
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
    // May be out of range, such as -1; Arrange clamps it.
    page = next;
    if (onPageChanged) onPageChanged();
}

ListPages& BuildPageFooter(ui::UiLayout& ui, engine::GameObject& panel, const std::string& prefix, int32_t perPage,
                           float firstY, float step) {
    using ui::Place;
    engine::GameObject& footer = ui.Box(panel, "Pages", Place::BottomStrip(kFooterHeight, kFooterLift));
    ListPages& pages = *footer.AddComponent<ListPages>();
    pages.firstY = firstY;
    pages.stepY = -step;
    // A landscape panel is lower: it takes as many items as stand between the list's top and the footer.
    const float landscapeRoom = ui::kLandscapeSidePanelHeight + firstY - kFooterHeight - kFooterLift;
    const int32_t landscapePerPage = std::max(1, int32_t(landscapeRoom / step));
    pages.perPage = perPage;
    if (ui::ShapedPlaces* places = ui::ShapedPlaces::Of(panel)) {
        places->OnShape(pages, [p = &pages, perPage, landscapePerPage](ui::Shape shape) {
            p->perPage = shape == ui::Shape::Landscape ? landscapePerPage : perPage;
            if (p->onPageChanged) p->onPageChanged();
        });
    }
    const auto arrow = [&](float x) { return Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 10}, kArrowSize}; };
    pages.previousButton = &ui.IconButton(footer, prefix + ".PreviousPage", arrow(-kArrowX), "button_blue", "icon_back",
                                          nullptr, pages, [p = &pages] { p->PreviousPage(); });
    pages.nextButton = &ui.IconButton(footer, prefix + ".NextPage", arrow(kArrowX), "button_blue", "icon_forward",
                                      nullptr, pages, [p = &pages] { p->NextPage(); });
    // Between the arrows, clear of both.
    engine::Text& number =
        ui.Label(footer, "PageNumber", Place::At({0.5f, 0}, {0, 10}, {2 * kArrowX - kArrowSize.x - 20, 110}), kPageStyle);
    pages.pageText = &number;
    ui.Id(number.gameObject(), prefix + ".pageText");
    return pages;
}

}  // namespace game
