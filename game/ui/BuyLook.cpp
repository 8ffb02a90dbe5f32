/*
 * Switches a buy control between its two looks, comparing the sprite before writing it but setting
 * the price colour on every call.
 */
#include "game/ui/BuyLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiLayout.h"

namespace game::ui {

void ShowAffordable(engine::Image& face, const char* ownFace, engine::Text& price, bool affordable) {
    const char* sprite = affordable ? ownFace : kShortFace;
    if (face.sprite != sprite) face.sprite = sprite;
    price.color = affordable ? style::kInk : style::kUnaffordable;
}

}  // namespace game::ui
