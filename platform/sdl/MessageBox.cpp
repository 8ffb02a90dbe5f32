// SDL's simple message box, which needs no SDL_Init. Its X11 box does not wrap lines, so long
// lines are broken at blanks here (a box wider than a phone-shaped screen loses its ends).
#include "platform/sdl/MessageBox.h"

#include <SDL.h>

namespace sdl {
namespace {

constexpr size_t kLineLength = 56;

std::string Wrapped(const std::string& text) {
    std::string out;
    size_t lineStart = 0, lastBlank = std::string::npos;
    for (char c : text) {
        out += c;
        if (c == '\n') {
            lineStart = out.size();
            lastBlank = std::string::npos;
        } else if (c == ' ') {
            lastBlank = out.size() - 1;
        }
        if (out.size() - lineStart > kLineLength && lastBlank != std::string::npos) {
            out[lastBlank] = '\n';
            lineStart = lastBlank + 1;
            lastBlank = std::string::npos;
        }
    }
    return out;
}

}  // namespace

bool ShowMessageBox(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), Wrapped(message).c_str(), nullptr) == 0;
}

}  // namespace sdl
