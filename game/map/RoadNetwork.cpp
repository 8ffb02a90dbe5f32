// The next-crossroad query of the sea routes.
#include "game/map/RoadNetwork.h"

#include <algorithm>

#include "game/map/MapData.h"

namespace game {

// Answers where a traveller on the sea routes may go next. FromMap copies crossroads and roads out
// of the map data; the query by ids looks both records up and passes them to the query by records,
// which gathers the neighbours and drops the way back. CrossroadByID returns a pointer into
// crossroadList, so it must not be kept across a change to that list.
const RoadSystem::Crossroad* RoadSystem::CrossroadByID(int32_t crossroad_id) const {
    for (const Crossroad& c : crossroadList) {
        if (c.cross_id == crossroad_id) return &c;
    }
    return nullptr;
}

std::vector<RoadSystem::Crossroad> RoadSystem::PossibleNextCrossroads(const Crossroad& crossroad,
                                                                      const Crossroad& previous) const {
    std::vector<int32_t> neighbours;
    for (const Road& r : roadList) {
        if (r.cross1_id == crossroad.cross_id) neighbours.push_back(r.cross2_id);
    }
    // Roads run both ways, so the crossroad may be either end. With roads 1-2 and 2-3, crossroad 2
    // finds 3 in the first pass and 1 in this one.
    for (const Road& r : roadList) {
        if (r.cross2_id == crossroad.cross_id) neighbours.push_back(r.cross1_id);
    }
    std::vector<Crossroad> result;
    // Going through crossroadList drops a neighbour id that has no crossroad and keeps only the
    // first of two with the same id.
    for (const Crossroad& c : crossroadList) {
        const bool joined = std::find(neighbours.begin(), neighbours.end(), c.cross_id) != neighbours.end();
        const bool listed = std::any_of(result.begin(), result.end(),
                                        [&](const Crossroad& r) { return r.cross_id == c.cross_id; });
        if (joined && !listed) result.push_back(c);
    }
    // Ids in the result are unique, so at most one entry goes and at least one remains.
    if (result.size() > 1) {
        result.erase(std::remove_if(result.begin(), result.end(),
                                    [&](const Crossroad& c) { return c.cross_id == previous.cross_id; }),
                     result.end());
    }
    return result;
}

std::vector<RoadSystem::Crossroad> RoadSystem::PossibleNextCrossroads(int32_t crossroad_id, int32_t previous_id) const {
    const Crossroad* at = CrossroadByID(crossroad_id);
    if (!at) return {};
    const Crossroad* previous = CrossroadByID(previous_id);
    // An unknown previous becomes a stand-alone record whose id matches no listed crossroad, so
    // the removal step finds nothing to take out.
    return PossibleNextCrossroads(*at, previous ? *previous : Crossroad{previous_id, {}});
}

RoadSystem RoadSystem::FromMap(const MapData& map) {
    RoadSystem system;
    for (const MapCrossroad& c : map.crossroads()) {
        system.crossroadList.push_back({c.cross_id, {c.position.x, c.position.y, 0}});
    }
    for (const MapRoad& r : map.roads()) system.roadList.push_back({r.road_id, r.cross1_id, r.cross2_id});
    return system;
}

}  // namespace game
