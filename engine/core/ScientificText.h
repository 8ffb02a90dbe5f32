// A double's correctly rounded scientific text ("d.ddde+XX") with `precision` digits after
// the point. to_chars where the library has it for doubles; older libraries (the browser
// build's) print it with snprintf, which rounds as exactly in the "C" locale they run in.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <version>

namespace engine {

// Returns the end of the text written into [first, last).
inline char* ScientificText(char* first, char* last, double value, int precision) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
#else
    const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*e", precision, value);
    return n < 0 ? first : first + (n < last - first ? n : last - first - 1);
#endif
}

}  // namespace engine
