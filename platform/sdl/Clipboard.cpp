// SDL's clipboard: its text is SDL-allocated and freed here.
#include "platform/sdl/Clipboard.h"

#include <SDL.h>

namespace sdl {

std::string ClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

bool SetClipboardText(const std::string& text, std::string& error) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace sdl
