// Texts of the current language by key, upper-cased as the game shows them.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

// The key itself when no language store is there (tests, tools).
std::string LocalizedUpper(engine::Engine& engine, const char* key);

}  // namespace game
