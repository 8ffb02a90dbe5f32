// Small answers of the interface to what the player does: an amount rising from where it was
// earned, and a refused press that shakes what was pressed besides its sound.
#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace game {

inline constexpr float kRiseSeconds = 1.0f;
inline constexpr float kRiseHeight = 170;  // canvas units
inline constexpr float kShakeSeconds = 0.4f;
inline constexpr float kShakeDegrees = 9;

// Shows `text` on `label`, rising from its place in its parent (anchored position 0, so place
// it filling a box) and fading out; hidden at the end. A new rise starts over from the bottom.
void RiseAndFade(engine::Text& label, std::string text);
// Wobbles a UI element about its pivot and leaves it straight.
void Shake(engine::GameObject& element);
// A refused press: the wrong sound, and the pressed control shakes.
void Refuse(engine::GameObject& pressed);
// The press being handled changes nothing, silently (as a rule may want it): only a press by id
// hears `reason`.
void DeclinePress(engine::Engine& engine, std::string reason);
// The refusal of the press being handled: the control is the UI's selected element. The press
// took no effect, for `reason` (what a press by id reports).
void RefusePress(engine::Engine& engine, std::string reason);

}  // namespace game
