// Colour channels as the bytes the page takes.
#pragma once

#include <algorithm>
#include <cmath>

namespace web {

inline int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace web
