// The system clipboard through SDL (the window must be open).
#pragma once

#include <string>

namespace sdl {

// Empty when the clipboard holds no text.
std::string ClipboardText();
// False with SDL's reason when the text could not be placed.
bool SetClipboardText(const std::string& text, std::string& error);

}  // namespace sdl
