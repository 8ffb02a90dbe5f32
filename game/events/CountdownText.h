// The countdowns of the events as the player reads them: minutes and seconds, two digits each.
#pragma once

#include <cmath>
#include <string>

namespace game {

// "14:59" for 899 seconds, "01:30" for 90.
inline std::string CountdownText(float seconds) {
    const auto twoDigits = [](int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); };
    return twoDigits(int(std::floor(seconds / 60))) + ":" + twoDigits(int(std::fmod(seconds, 60.0f)));
}

}  // namespace game
