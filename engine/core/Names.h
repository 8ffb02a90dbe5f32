// Object names and tags are few and repeat (every clone of a template has the same name):
// each text is kept once, and objects hold a pointer to it.
#pragma once

#include <string>

namespace engine {

// The one kept copy of `text`; it stays where it is for the rest of the process.
const std::string& InternedName(std::string text);

}  // namespace engine
