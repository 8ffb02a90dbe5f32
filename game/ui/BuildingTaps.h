// What taps on plants and generators share: the mode test and the info-window title.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

// The HUD is placing or deleting buildings: taps on buildings do nothing.
bool TapsBlocked();

// The current language's text of a title key, as it stands; the key itself with no language store.
std::string TitleText(engine::Engine& engine, const char* key);

}  // namespace game
