// The sea routes between the islands: crossroads joined by roads, and where a traveller may go next.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class MapData;

// A plain record; its lists come from the map file.
struct RoadSystem {
    struct Crossroad {
        int32_t cross_id = 0;
        engine::Vec3 position;
    };
    struct Road {
        int32_t road_id = 0;
        int32_t cross1_id = 0;
        int32_t cross2_id = 0;
    };
    std::vector<Crossroad> crossroadList;
    std::vector<Road> roadList;

    // The first crossroad with that id; null when the map has none (a fault of the data).
    const Crossroad* CrossroadByID(int32_t crossroad_id) const;
    // The crossroads joined to `crossroad` by a road, in list order, each once; without
    // `previous` unless it is the only one, so a dead end sends the traveller back.
    std::vector<Crossroad> PossibleNextCrossroads(const Crossroad& crossroad, const Crossroad& previous) const;
    // The same by ids; empty when `crossroad_id` is unknown (an unknown previous excludes nothing).
    std::vector<Crossroad> PossibleNextCrossroads(int32_t crossroad_id, int32_t previous_id) const;

    static RoadSystem FromMap(const MapData& map);
};

class RoadNetwork : public engine::Component {
public:
    static inline engine::Ref<RoadNetwork> instance;

    RoadSystem roadSystem;

    void Awake() override { instance = this; }
};

}  // namespace game
