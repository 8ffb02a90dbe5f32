#include "game/ui/TimeToAfford.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"

namespace game::ui {
namespace {

struct Unit {
    double seconds;
    const char* name;
};

// Each unit is used while the wait is below the next one; days have no end.
constexpr Unit kUnits[] = {{1, "S"}, {60, "MIN"}, {3600, "H"}, {86400, "D"}};

}  // namespace

double SecondsToAfford(double have, double price, double gainPerSecond) {
    if (have >= price) return 0;
    if (!(gainPerSecond > 0)) return std::numeric_limits<double>::infinity();
    return (price - have) / gainPerSecond;
}

std::string CompactDuration(double seconds) {
    size_t u = 0;
    while (u + 1 < std::size(kUnits) && seconds >= kUnits[u + 1].seconds) ++u;
    const double count = std::max(1.0, std::ceil(seconds / kUnits[u].seconds));
    // A count that reaches the next unit reads in it: 59.5 s is "1 MIN", not "60 S".
    if (u + 1 < std::size(kUnits) && count * kUnits[u].seconds >= kUnits[u + 1].seconds) {
        return "1 " + std::string(kUnits[u + 1].name);
    }
    return IntegerSystem(count, count >= 1000) + " " + kUnits[u].name;
}

std::string TimeToAfford(engine::Engine& engine, double have, double price, double gainPerSecond) {
    return WaitText(engine, SecondsToAfford(have, price, gainPerSecond));
}

std::string WaitText(engine::Engine& engine, double seconds) {
    if (seconds == 0) return {};
    if (!std::isfinite(seconds)) return kNoGain;
    return Filled(LocalizedUpper(engine, "STRING_AFFORD_IN"), {CompactDuration(seconds)});
}

}  // namespace game::ui
