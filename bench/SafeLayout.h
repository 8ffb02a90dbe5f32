// A saved layout of many buildings for the benchmarks: kinds that neither explode nor run out
// over the measured time (a wind turbine with a long life, offices, research centres, a
// battery), row by row across the map.
#pragma once

#include <iterator>

#include "game/persistence/RecordCodec.h"

namespace bench {

inline persistence::NewPlayerData SafeLayout(int buildings) {
    constexpr int kSafeKinds[] = {0, 1, 2, 3, 6, 7, 8};
    constexpr double kTurbineLife = 1e6;
    constexpr int kMapSide = 120, kMapMin = -60;
    persistence::NewPlayerData d = persistence::NewPlayerData::Fresh();
    for (int i = 0; i < buildings; ++i) {
        const int kind = kSafeKinds[i % std::size(kSafeKinds)];
        d.buildingsSerializable.push_back({kind, kTurbineLife, kMapMin + i % kMapSide, kMapMin + i / kMapSide});
    }
    return d;
}

}  // namespace bench
