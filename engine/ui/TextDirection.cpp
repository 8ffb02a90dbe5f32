// Reading direction of a text and the alignment it is drawn with.
#include "engine/ui/TextDirection.h"

#include "engine/localization/Utf8.h"

namespace engine {

bool IsArabicLetter(char32_t c) { return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFEFF); }

bool ReadsRightToLeft(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        if (IsArabicLetter(NextCodePoint(utf8, i))) return true;
    }
    return false;
}

TextAlign DrawnAlignment(const Text& text) {
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    if (column == 1 || !ReadsRightToLeft(text.drawnText())) return text.alignment;
    return static_cast<TextAlign>(static_cast<int>(text.alignment) + 2 - 2 * column);
}

}  // namespace engine
