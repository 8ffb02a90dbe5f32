// Tile geometry of the island map: world <-> tile conversions, map extent, array indices, buildable tiles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/persistence/NewPlayerData.h"

namespace game {

// A tile named by its signed coordinates; tile (1, 1) has its lower-left corner at the origin.
struct Tile {
    int32_t x = 0;
    int32_t y = 0;
    constexpr bool operator==(const Tile&) const = default;
    constexpr auto operator<=>(const Tile&) const = default;
};

// Index pair into the fixed 120 x 120 arrays (saved layout, obstacle grid).
struct GridIndex {
    int32_t i = 0;
    int32_t j = 0;
    constexpr bool operator==(const GridIndex&) const = default;
};

// The map's component: the geometry is static; the buildable-tile list lives on the single
// instance in the game scene.
class Grid : public engine::Component {
public:
    static inline engine::Ref<Grid> Instance;

    Grid() = default;
    void Awake() override;
    void OnDestroy() override;

    static constexpr int32_t kTileSize = 32;
    static constexpr int32_t kMinTile = persistence::kMinTile;
    static constexpr int32_t kMaxTile = persistence::kMaxTile;
    static constexpr int32_t kSize = kMaxTile - kMinTile + 1;  // 120 tiles per axis

    // Tile containing a world point; borders belong to the tile to the right / above.
    static Tile TileAt(engine::Vec2 world);
    // Centre of the tile containing a world point.
    static engine::Vec2 CentreOfTileAt(engine::Vec2 world);
    // Tile of an object standing on a tile, from its own position: (trunc(p) + 16) / 32 per axis,
    // truncating toward zero. Exact for tile centres; off-centre positions keep that rounding.
    static Tile TileOfStanding(engine::Vec2 position);
    static engine::Vec3 Centre(Tile tile);
    // The world rectangle the tile covers.
    static engine::Rect Bounds(Tile tile);

    static constexpr bool InMap(Tile t) { return persistence::OnMapTile(t.x, t.y); }
    static constexpr GridIndex IndexOf(Tile t) { return {t.x - kMinTile, t.y - kMinTile}; }
    static constexpr Tile TileOf(GridIndex g) { return {g.i + kMinTile, g.j + kMinTile}; }
    // Position of an in-map tile in a flat kSize * kSize array laid out [i][j].
    static constexpr std::size_t FlatIndex(Tile t) {
        return std::size_t(t.x - kMinTile) * kSize + std::size_t(t.y - kMinTile);
    }

    // The buildable-tile list `map`: tiles on which a building frame may be laid. Tiles only join it.
    const std::vector<Tile>& map() const { return map_; }
    bool Contains(Tile t) const;
    // Adds the tile unless it is listed already or lies outside the map.
    void Append(Tile t);

private:
    engine::Signal<engine::Vec2, engine::Rect&>::Connection tileListener_;
    std::vector<Tile> map_;
    std::array<bool, kSize * kSize> listed_{};
};

}  // namespace game
