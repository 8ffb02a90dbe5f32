// The design rules a map must keep beyond its file shape: what may stand where, covers, routes, camera.
#include "game/map/MapRules.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include <fmt/format.h>

namespace game {
namespace {

std::string Where(Tile t) { return fmt::format("({}, {})", t.x, t.y); }

// The two negative regions need words of their own; without these tests a message would speak of
// "area -1" or "area -2".
std::string RegionName(int32_t region) {
    if (region == MapData::kStartingGround) return "the starting ground";
    if (region == MapData::kNoRegion) return "no area";
    return fmt::format("area {}", region);
}

// The pointer refers into the map's own list, so it must not outlive the map. Null means that no
// crossroad has this id.
const MapCrossroad* FindCrossroad(const MapData& map, int32_t id) {
    for (const MapCrossroad& c : map.crossroads()) {
        if (c.cross_id == id) return &c;
    }
    return nullptr;
}

// Roads have no direction, so both orders of the ends count as the same road.
bool Joined(const MapRoad& r, int32_t a, int32_t b) {
    return (r.cross1_id == a && r.cross2_id == b) || (r.cross1_id == b && r.cross2_id == a);
}

// The first land tile a straight sail from a to b would cross, if any. Steps of an eighth of a
// tile are fine enough that no corner of a tile is skipped over by more than a sliver.
std::optional<Tile> LandOnCourse(const MapData& map, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = b - a;
    // At least one step is taken, since equal points would otherwise give 0 / 0 below. A course
    // 2.95 tiles long gives 23.6, rounded up to 24 steps, and is tested at 25 points because both
    // ends are included. Points beyond the map count as sea.
    const int steps = std::max(1, int(std::ceil(d.Length() / (Grid::kTileSize / 8.0f))));
    for (int k = 0; k <= steps; ++k) {
        const Tile t = Grid::TileAt(a + d * (float(k) / float(steps)));
        if (map.IsLand(t)) return t;
    }
    return std::nullopt;
}

// The edges belong to the bounds, so a point exactly on panMin or panMax is inside.
bool Inside(engine::Vec2 p, const CameraBounds& c) {
    return p.x >= c.panMin.x && p.x <= c.panMax.x && p.y >= c.panMin.y && p.y <= c.panMax.y;
}

// Visits the map from the top row down, left to right, until the callback returns false. The
// callers return fault.empty(), so the first faulty tile in that order is the one reported.
template <typename Each>
void ForEachTile(Each each) {
    for (int32_t y = Grid::kMaxTile; y >= Grid::kMinTile; --y) {
        for (int32_t x = Grid::kMinTile; x <= Grid::kMaxTile; ++x) {
            if (!each(Tile{x, y})) return;
        }
    }
}

}  // namespace

// The order matters, as later rules build on earlier ones. RoadFault looks up crossroads by ids
// that CrossroadFault has found unique, and ShipFault follows roads whose ends RoadFault has found
// to exist. An empty string means that all rules are kept.
std::string MapRules::FirstFault(const MapData& map) {
    for (auto rule : {GroundFault, BuildableFault, AreaFault, CrossroadFault, RoadFault, ShipFault, CharacterFault,
                      CameraFault}) {
        std::string fault = rule(map);
        if (!fault.empty()) return fault;
    }
    return {};
}

std::string MapRules::GroundFault(const MapData& map) {
    std::string fault;
    ForEachTile([&](Tile t) {
        // The reverse is allowed: land without a region is an islet that belongs to nobody,
        // provided that no obstacle stands on it.
        if (!map.IsLand(t) && map.RegionOf(t) != MapData::kNoRegion) {
            fault = fmt::format("tile {} is sea but belongs to {}", Where(t), RegionName(map.RegionOf(t)));
        } else if (map.ObstacleAt(t) != ObstacleKind::None && map.TerrainAt(t) != Terrain::Grass) {
            fault = fmt::format("obstacle at {} must stand on grass", Where(t));
        } else if (map.ObstacleAt(t) != ObstacleKind::None && map.RegionOf(t) == MapData::kNoRegion) {
            fault = fmt::format("obstacle at {} stands on land of no area", Where(t));
        }
        return fault.empty();
    });
    return fault;
}

std::string MapRules::BuildableFault(const MapData& map) {
    std::set<Tile> seen;
    bool startHasRoom = false;
    for (std::size_t n = 0; n < map.buildable().size(); ++n) {
        const Tile t = map.buildable()[n];
        const std::string at = fmt::format("buildable[{}] {}", n, Where(t));
        // insert reports false in second when the tile is already in the set, so the later of two
        // equal entries is the one named.
        if (!seen.insert(t).second) return at + " is listed twice";
        if (map.TerrainAt(t) != Terrain::Grass) return at + " is not on grass";
        if (map.ObstacleAt(t) != ObstacleKind::None) return at + " has an obstacle on it";
        if (map.RegionOf(t) == MapData::kNoRegion) return at + " belongs to no area";
        startHasRoom = startHasRoom || map.RegionOf(t) == MapData::kStartingGround;
    }
    // An empty buildable list also ends here, because the loop never sets the flag.
    if (!startHasRoom) return "the starting ground has no buildable tile";
    return {};
}

std::string MapRules::AreaFault(const MapData& map) {
    for (const MapArea& area : map.areas()) {
        if (area.tiles.empty()) return fmt::format("area {} has no tiles in \"regions\"", area.area);
        // The covers of an area work together: a tile needs to lie under just one of them.
        const auto covered = [&](Tile t) {
            return std::any_of(area.covers.begin(), area.covers.end(), [&](const TileRect& r) { return r.Contains(t); });
        };
        for (Tile t : area.tiles) {
            if (!covered(t)) return fmt::format("area {} tile {} lies under none of its covers", area.area, Where(t));
        }
        // The button needs a cover but not land, so it may stand on a sea tile.
        if (!covered(area.button)) {
            return fmt::format("area {} button {} lies under none of its covers", area.area, Where(area.button));
        }
        for (std::size_t n = 0; n < area.covers.size(); ++n) {
            const TileRect& r = area.covers[n];
            // Checks the opposite direction from the loop over the area's tiles: a cover must not
            // hide foreign land. Sea under it is fine, but land of another area, of the starting
            // ground or of no area is a fault. The reader has kept both corners inside the map,
            // which bounds these loops.
            for (int32_t x = r.min.x; x <= r.max.x; ++x) {
                for (int32_t y = r.min.y; y <= r.max.y; ++y) {
                    const Tile t{x, y};
                    if (map.IsLand(t) && map.RegionOf(t) != area.area) {
                        return fmt::format("area {} cover {} hides {} of {}", area.area, n, Where(t),
                                           RegionName(map.RegionOf(t)));
                    }
                }
            }
        }
    }
    return {};
}

std::string MapRules::CrossroadFault(const MapData& map) {
    if (map.crossroads().empty()) return "the ship needs at least one crossroad";
    std::set<int32_t> ids;
    for (const MapCrossroad& c : map.crossroads()) {
        if (!ids.insert(c.cross_id).second) return fmt::format("crossroad id {} is used twice", c.cross_id);
        const Tile t = Grid::TileAt(c.position);
        // This has to be asked before IsLand, which treats everything outside the map as sea and
        // would let the crossroad pass.
        if (!Grid::InMap(t)) return fmt::format("crossroad {} lies outside the map", c.cross_id);
        if (map.IsLand(t)) return fmt::format("crossroad {} lies on land at {}", c.cross_id, Where(t));
    }
    return {};
}

std::string MapRules::RoadFault(const MapData& map) {
    std::set<int32_t> ids;
    std::set<std::pair<int32_t, int32_t>> pairs;
    for (const MapRoad& r : map.roads()) {
        if (!ids.insert(r.road_id).second) return fmt::format("road id {} is used twice", r.road_id);
        const MapCrossroad* a = FindCrossroad(map, r.cross1_id);
        const MapCrossroad* b = FindCrossroad(map, r.cross2_id);
        if (!a || !b) {
            // When both ends are missing, cross1 is the one named.
            return fmt::format("road {} joins crossroad {}, which does not exist", r.road_id,
                               a ? r.cross2_id : r.cross1_id);
        }
        if (r.cross1_id == r.cross2_id) return fmt::format("road {} joins crossroad {} to itself", r.road_id, r.cross1_id);
        // The smaller id goes first in the pair, so a road from 5 to 2 is found to repeat one from
        // 2 to 5.
        if (!pairs.insert(std::minmax(r.cross1_id, r.cross2_id)).second) {
            return fmt::format("road {} joins crossroads {} and {} a second time", r.road_id, r.cross1_id, r.cross2_id);
        }
        if (std::optional<Tile> land = LandOnCourse(map, a->position, b->position)) {
            return fmt::format("road {} runs over land at {}", r.road_id, Where(*land));
        }
    }
    return {};
}

std::string MapRules::ShipFault(const MapData& map) {
    const ShipStart& ship = map.ship();
    if (!FindCrossroad(map, ship.currentPoint)) {
        return fmt::format("ship currentPoint {} is not a crossroad", ship.currentPoint);
    }
    if (!FindCrossroad(map, ship.previousPoint)) {
        return fmt::format("ship previousPoint {} is not a crossroad", ship.previousPoint);
    }
    const auto& roads = map.roads();
    // The ship starts as if it had come from previousPoint, so that point must be a direct
    // neighbour of currentPoint, not merely reachable. This also rules out equal points, since
    // RoadFault allows no road from a crossroad to itself.
    if (!std::any_of(roads.begin(), roads.end(), [&](const MapRoad& r) {
            return Joined(r, ship.currentPoint, ship.previousPoint);
        })) {
        return fmt::format("no road joins the ship's previousPoint {} to its currentPoint {}", ship.previousPoint,
                           ship.currentPoint);
    }
    // Every crossroad must be reachable from where the ship starts.
    std::set<int32_t> reached{ship.currentPoint};
    // Passes repeat until one adds nothing, because the roads may be listed in any order. With the
    // ship at 1 and roads 2-3 then 1-2, the first pass adds 2, the second adds 3 and the third
    // ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const MapRoad& r : roads) {
            const bool one = reached.count(r.cross1_id) > 0;
            const bool two = reached.count(r.cross2_id) > 0;
            // Exactly one end reached means that the other is new. Roads with both ends reached
            // add nothing, which is what lets the loop end.
            if (one != two) {
                reached.insert(one ? r.cross2_id : r.cross1_id);
                grew = true;
            }
        }
    }
    for (const MapCrossroad& c : map.crossroads()) {
        if (!reached.count(c.cross_id)) return fmt::format("the ship can never reach crossroad {}", c.cross_id);
    }
    return {};
}

std::string MapRules::CharacterFault(const MapData& map) {
    if (map.IsLand(map.octopus())) return fmt::format("the octopus at {} must be in the sea", Where(map.octopus()));
    const Tile dragon = map.dragon();
    const auto& buildable = map.buildable();
    // Sand is good enough for the dragon, and so is land of any region. The buildable list is
    // searched because a building could otherwise be placed on the dragon's tile.
    if (!map.IsLand(dragon) || map.ObstacleAt(dragon) != ObstacleKind::None ||
        std::find(buildable.begin(), buildable.end(), dragon) != buildable.end()) {
        return fmt::format("the dragon at {} must stand on land that is neither an obstacle nor buildable",
                           Where(dragon));
    }
    return {};
}

std::string MapRules::CameraFault(const MapData& map) {
    const CameraBounds& camera = map.camera();
    // Equal values are refused too, so the camera has some room to move on both axes.
    if (camera.panMin.x >= camera.panMax.x || camera.panMin.y >= camera.panMax.y) {
        return "camera panMin must lie below and left of panMax";
    }
    if (!Inside(camera.start, camera)) return "camera start lies outside its pan bounds";
    std::string fault;
    ForEachTile([&](Tile t) {
        // Only the centre of each land tile has to lie within the bounds, so a tile's outer edge
        // may reach past them.
        if (map.IsLand(t) && !Inside(Grid::Centre(t).xy(), camera)) {
            fault = fmt::format("land at {} lies beyond the camera's pan bounds", Where(t));
        }
        return fault.empty();
    });
    return fault;
}

}  // namespace game
