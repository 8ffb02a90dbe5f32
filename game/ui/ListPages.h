// Pages for a list that does not fit its panel: the items of the page shown stand in the panel,
// the others wait far below the screen, out of a finger's reach but still pressable by the sim.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

namespace ui {
class UiLayout;
}

class ListPages : public engine::Component {
public:
    // Where the items of the other pages wait: below the screen at any window shape.
    static constexpr float kParkedDrop = 4000;

    int32_t perPage = 1;
    int32_t page = 0;
    float firstY = 0;  // anchored y of the first item of a page
    float stepY = 0;   // from one item to the next
    bool firstAlone = false;  // the first item fills the first page on its own
    engine::Ref<engine::Text> pageText;  // "2 / 5"
    engine::Ref<engine::Button> previousButton, nextButton;

    // Puts item i at (0, firstY + stepY × its slot on its page), dropped out of sight unless it is
    // on the page shown; the page is first held within the pages there are.
    void Arrange(const std::vector<engine::GameObject*>& items);
    // The page of item `index`, brought forward when the item is pressed.
    int32_t PageOf(int32_t index) const { return perPage > 0 ? Counted(index) / perPage : 0; }
    void NextPage();
    void PreviousPage();

    // Runs after the page changed, to arrange the owner's items again.
    std::function<void()> onPageChanged;
    // Arranges `items` now and after every page turn (an item destroyed meanwhile is skipped).
    void Keep(std::shared_ptr<std::vector<engine::Ref<engine::GameObject>>> items);

private:
    void TurnTo(int32_t next);
    // The item's place in a list of full pages: after a first item alone, as if the rest of its
    // page were taken.
    int32_t Counted(int32_t index) const { return firstAlone && index > 0 ? index + perPage - 1 : index; }
};

// The arrows and the page number at a panel's foot, turning items that start `firstY` below the
// panel's top and follow `step` apart; `prefix` names their ids ("<prefix>.NextPage").
ListPages& BuildPageFooter(ui::UiLayout& ui, engine::GameObject& panel, const std::string& prefix, int32_t perPage,
                           float firstY, float step);

}  // namespace game
