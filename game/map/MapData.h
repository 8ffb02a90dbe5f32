// The island map as the game reads it from assets/map: ground, starting ground and areas, obstacles,
// buildable tiles, sea routes, where the octopus and the dragon stand, and the camera's pan bounds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/map/Grid.h"

namespace game {

enum class Terrain : uint8_t { Sea, Sand, Grass };
// The scene object standing on a tile; its clearing progress is saved state, not map content.
enum class ObstacleKind : uint8_t { None, Tree, Mountain };

// Tiles min..max inclusive on both axes.
struct TileRect {
    Tile min;
    Tile max;
    constexpr bool Contains(Tile t) const {
        return t.x >= min.x && t.x <= max.x && t.y >= min.y && t.y <= max.y;
    }
};

struct MapArea {
    int32_t area = 0;
    std::string name;              // designer's label, never shown to the player
    std::vector<TileRect> covers;  // hidden under these while locked
    Tile button;                   // where the unlock button stands
    std::vector<Tile> tiles;       // its land, top row first
};

struct MapObstacle {
    Tile tile;
    ObstacleKind kind = ObstacleKind::None;
};

struct MapCrossroad {
    int32_t cross_id = 0;
    engine::Vec2 position;  // world units
};

struct MapRoad {
    int32_t road_id = 0;
    int32_t cross1_id = 0;
    int32_t cross2_id = 0;
};

struct ShipStart {
    int32_t currentPoint = 0;  // the ship stands here at start and sails on from it
    int32_t previousPoint = 0;
    float speed = 0;           // world units per second
};

struct CameraBounds {
    engine::Vec2 start;   // where the camera looks at start
    engine::Vec2 panMin;  // the camera's centre stays within panMin..panMax
    engine::Vec2 panMax;
};

class MapData {
public:
    static constexpr int32_t kAreaCount = 9;
    static constexpr int32_t kSpecialArea = 8;
    static constexpr int32_t kStartingGround = -1;  // region of land that is never locked
    static constexpr int32_t kNoRegion = -2;        // sea, and islets that belong to nobody

    // Reads and checks a map file. On any fault returns nothing and sets error to
    // "<path>: <first fault>".
    static std::optional<MapData> Load(const std::string& path, std::string& error);
    // The same for text already in memory; source names it in the message.
    static std::optional<MapData> Parse(std::string_view text, const std::string& source, std::string& error);

    Terrain TerrainAt(Tile t) const;       // sea outside the map
    ObstacleKind ObstacleAt(Tile t) const;
    int32_t RegionOf(Tile t) const;        // kStartingGround, an area 0..8, or kNoRegion
    bool IsLand(Tile t) const { return TerrainAt(t) != Terrain::Sea; }
    // A tile of the buildable list may take a building only once its area is unlocked
    // (unlockedAreas[n] == 1); the starting ground is always open.
    bool IsUnlocked(Tile t, const std::vector<int32_t>& unlockedAreas) const;

    const std::vector<Tile>& buildable() const { return buildable_; }  // the initial list, in file order
    const std::vector<MapObstacle>& obstacles() const { return obstacles_; }  // top row first
    const std::array<MapArea, kAreaCount>& areas() const { return areas_; }
    const std::vector<MapCrossroad>& crossroads() const { return crossroads_; }
    const std::vector<MapRoad>& roads() const { return roads_; }
    const ShipStart& ship() const { return ship_; }
    Tile octopus() const { return octopus_; }
    Tile dragon() const { return dragon_; }
    const CameraBounds& camera() const { return camera_; }

private:
    friend class MapReader;

    std::vector<Terrain> terrain_ = std::vector<Terrain>(Grid::kSize * Grid::kSize, Terrain::Sea);
    std::vector<int8_t> region_ = std::vector<int8_t>(Grid::kSize * Grid::kSize, int8_t(kNoRegion));
    std::vector<ObstacleKind> obstacle_ =
        std::vector<ObstacleKind>(Grid::kSize * Grid::kSize, ObstacleKind::None);
    std::vector<Tile> buildable_;
    std::vector<MapObstacle> obstacles_;
    std::array<MapArea, kAreaCount> areas_;
    std::vector<MapCrossroad> crossroads_;
    std::vector<MapRoad> roads_;
    ShipStart ship_;
    Tile octopus_;
    Tile dragon_;
    CameraBounds camera_;
};

}  // namespace game
