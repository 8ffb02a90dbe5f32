// Texts of the current language by key, upper-cased as the game shows them.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// The key itself when no language store is there (tests, tools).
std::string LocalizedUpper(engine::Engine& engine, const char* key);

// Fills "{0}", "{1}", … of a language text with `values`, every place each one is named.
std::string Filled(std::string text, const std::vector<std::string>& values);

}  // namespace game
