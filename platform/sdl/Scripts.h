// Letters by script and direction: which face family a letter needs, which letters of a
// right-to-left paragraph read left to right, and where a line may wrap.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sdl {

enum class Script { Other, Arabic, Hangul, Kana, Han };

// Han covers the CJK ideographs and the CJK and full-width punctuation.
Script ScriptOf(char32_t c);
// Blanks and punctuation, which stay in the face of the letter before them.
bool IsJoiner(char32_t c);

// Which letters of a right-to-left paragraph are read left to right: Latin words and numbers
// with their signs and separators (a small part of the Unicode bidirectional rules: enough
// for a game's texts).
std::vector<bool> LeftToRight(const std::u32string& text);

// Whether a line may wrap before text[j] (0 < j < size): after a blank, and around Chinese,
// Japanese and Korean letters, but not before closing punctuation.
bool MayBreakBefore(const std::u32string& text, size_t j);

// The HarfBuzz script name ("Arab", "Hani", "Latn", …) of the first letter with a script.
const char* HarfBuzzScript(std::u32string_view text);

}  // namespace sdl
