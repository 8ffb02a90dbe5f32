// A digest of what a UI draw list shows, so a front end can tell that a frame would draw the
// same UI as the one on screen and skip it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/UiSystem.h"

namespace engine {

// Everything the front ends draw an item from: its place, fades, turn and button states, and
// its image, text or line. Texts depend on the language (fonts, direction) as well.
uint64_t UiDrawDigest(const std::vector<UiDrawItem>& items, std::string_view language);

}  // namespace engine
