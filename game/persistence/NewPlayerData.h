// The saved layout record: placed buildings, research and area state, the obstacle grid.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace persistence {

// What a record's buildings may name: the tiles of the map, -60 … 59 on both axes, and the
// building kinds 0 … 33. The map's grid and the kinds table take their ranges from here.
inline constexpr int32_t kMinTile = -60;
inline constexpr int32_t kMaxTile = 59;
inline constexpr int32_t kKindCount = 34;
constexpr bool OnMapTile(int32_t x, int32_t y) {
    return x >= kMinTile && x <= kMaxTile && y >= kMinTile && y <= kMaxTile;
}

// One placed building as the record stores it.
struct BuildingSerializable {
    int32_t buildingType = 0;
    double lifetime = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const BuildingSerializable&) const = default;
};

// Obstacle state per tile, 120 × 120, indexed (X + 60, Y + 60); the first index is the row.
class ObstacleGrid {
public:
    static constexpr int kSize = kMaxTile - kMinTile + 1;  // 120

    ObstacleGrid() : cells_(size_t(kSize) * kSize, 0) {}

    int32_t At(int i, int j) const { return cells_[Index(i, j)]; }
    void Set(int i, int j, int32_t value) { cells_[Index(i, j)] = value; }
    const std::vector<int32_t>& Cells() const { return cells_; }  // row-major
    std::vector<int32_t>& Cells() { return cells_; }
    bool operator==(const ObstacleGrid&) const = default;

private:
    static size_t Index(int i, int j) { return size_t(i) * kSize + size_t(j); }
    std::vector<int32_t> cells_;
};

struct NewPlayerData {
    static constexpr int kTechCount = 42;
    static constexpr int kAreaCount = 9;

    std::vector<BuildingSerializable> buildingsSerializable;
    std::vector<int32_t> unlockedTechs;  // any stored length (older records: 27, 31, 32)
    std::vector<int32_t> unlockedAreas;
    std::optional<ObstacleGrid> obstaclesPositions;  // absent in records of older versions

    // A new record: no buildings, 42 and 9 zeros, a grid of zeros.
    static NewPlayerData Fresh();
    bool operator==(const NewPlayerData&) const = default;
};

inline NewPlayerData NewPlayerData::Fresh() {
    NewPlayerData d;
    d.unlockedTechs.assign(kTechCount, 0);
    d.unlockedAreas.assign(kAreaCount, 0);
    d.obstaclesPositions.emplace();
    return d;
}

}  // namespace persistence
