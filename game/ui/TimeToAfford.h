// How long until a price is covered at the present gain: the figure a buy shows beside a price
// the player cannot pay yet ("IN 12 MIN"), and "—" when nothing is coming in.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game::ui {

inline constexpr const char* kNoGain = "—";

// When a buy's wait is written again: at most once a real second, as often as the HUD measures
// the gains it depends on, so showing the waits costs next to nothing.
class WaitRefresh {
public:
    static constexpr double kSeconds = 1;
    bool Due(double realNow) {
        if (realNow < next_) return false;
        next_ = realNow + kSeconds;
        return true;
    }

private:
    double next_ = 0;
};

// Seconds until `have` reaches `price` gaining `gainPerSecond`: 0 when it is covered already,
// infinity when no gain is coming in (zero, negative or not a number).
double SecondsToAfford(double have, double price, double gainPerSecond);

// The seconds in one compact unit, rounded up so a wait is never promised short: "45 S",
// "12 MIN", "3 H", "2 D" (days in the game's number display past a thousand).
std::string CompactDuration(double seconds);

// The line a buy shows: empty when it is affordable, "—" when it never will be at this gain,
// else the localized "in {0}" with the compact duration, upper-cased as the game shows texts.
std::string TimeToAfford(engine::Engine& engine, double have, double price, double gainPerSecond);
// The same line for a wait already worked out by SecondsToAfford.
std::string WaitText(engine::Engine& engine, double seconds);

}  // namespace game::ui
