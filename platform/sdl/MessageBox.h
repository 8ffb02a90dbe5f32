// A message the player must read before the game goes on or ends, in a box of the desktop's
// own (it works before the window opens, and with no window at all).
#pragma once

#include <string>

namespace sdl {

// Shows the box and waits until the player closes it. False when there is no display to show
// it on (the caller has already written the message to stderr).
bool ShowMessageBox(const std::string& title, const std::string& message);

}  // namespace sdl
