// How a buy control shows whether it can be paid for now: its own face and ink price when it
// can, a grey face and a muted red price while the money or points fall short.
#pragma once

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game::ui {

inline constexpr const char* kShortFace = "button_grey";

// Writes only a change, so a control can be shown every frame for the cost of a comparison.
void ShowAffordable(engine::Image& face, const char* ownFace, engine::Text& price, bool affordable);

}  // namespace game::ui
