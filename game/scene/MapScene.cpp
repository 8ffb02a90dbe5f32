// Ground, obstacles, the buildable list and the main camera, from the map file.
#include "game/scene/MapScene.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/map/BrelTouchManager.h"
#include "game/map/CameraMovement.h"
#include "game/map/Coast.h"
#include "game/map/DrawLines.h"
#include "game/map/Grid.h"
#include "game/map/MapData.h"
#include "game/map/MountainsTile.h"
#include "game/map/RemoveObstaclesWindow.h"
#include "game/map/SeaMotion.h"
#include "game/map/TreesTile.h"

namespace game {

namespace {

// Sorting orders of the world layers.
constexpr int kGroundOrder = 0;
// One above the ground, because the grass of a cleared obstacle lies over the ground tile that is
// still there, and one below the coast, so shore pieces stay visible.
constexpr int kGrassTileOrder = 1;
constexpr int kCoastOrder = 2;
constexpr int kObstacleOrder = 20;
// Directly above the obstacles, so that the bar is not covered by the picture it belongs to.
constexpr int kObstacleBarOrder = 21;
// The progress bar of an obstacle runs along the foot of its tile, as a building's bars do.
constexpr engine::Vec2 kObstacleBarSize{25, 3};

// Everything that is not grass becomes sand, sea included, so BuildGround picks the wave sprite
// before it gets here.
const char* GroundSprite(Terrain terrain) { return terrain == Terrain::Grass ? "grass" : "sand"; }

// Looks at the tile and its eight neighbours, diagonals too. At the map's edge it asks for tiles
// outside the grid range, so TerrainAt has to answer for those as well.
bool NearLand(const MapData& map, Tile t) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            if (map.TerrainAt({t.x + dx, t.y + dy}) != Terrain::Sea) return true;
        }
    }
    return false;
}

// Only land gets tiles; the sea is the camera's background with a few wave tiles for texture
// (never under a shore), which the sea motion fades in and out.
void BuildGround(engine::Engine& engine, const MapData& map, engine::GameObject& parent) {
    auto* sea = parent.AddComponent<SeaMotion>();
    for (int32_t x = Grid::kMinTile; x <= Grid::kMaxTile; ++x) {
        for (int32_t y = Grid::kMinTile; y <= Grid::kMaxTile; ++y) {
            const Tile t{x, y};
            const Terrain terrain = map.TerrainAt(t);
            // A fixed pattern instead of a random one, so the waves are the same on each build:
            // about one sea tile in 23. Tile (1, 3) gives 7 + 39 = 46 and qualifies, (1, 2) gives
            // 33 and does not. Negative coordinates work too, as only a zero remainder counts.
            // NearLand comes last because it is the costly test.
            const bool wave = terrain == Terrain::Sea && ((x * 7 + y * 13) % 23 == 0) && !NearLand(map, t);
            if (terrain == Terrain::Sea && !wave) continue;
            engine::GameObject& g = engine.CreateObject("Ground", &parent);
            g.transform().SetPosition(Grid::Centre(t));
            AddMapSprite(g, wave ? "sea_1" : GroundSprite(terrain), kGroundOrder, {32, 32});
            if (wave) sea->Add(*g.GetComponent<engine::SpriteRenderer>());
        }
    }
}

// The shore: a piece on every tile corner where land and sea meet.
void BuildCoast(engine::Engine& engine, const MapData& map, engine::GameObject& parent) {
    // Starts one lower than the tiles because a row has one more corner than tiles: tiles 1 to 3
    // have corners 0 to 3.
    for (int32_t x = Grid::kMinTile - 1; x <= Grid::kMaxTile; ++x) {
        for (int32_t y = Grid::kMinTile - 1; y <= Grid::kMaxTile; ++y) {
            const std::string piece = CoastPiece(LandAround(map, {x, y}));
            // An empty name means the corner needs no shore piece, so no object is made for it.
            if (piece.empty()) continue;
            engine::GameObject& g = engine.CreateObject("Coast", &parent);
            // Corners lie on multiples of the tile size, not on tile centres: corner (2, 3) is at
            // (64, 96).
            g.transform().SetPosition({32.0f * float(x), 32.0f * float(y), 0});
            AddMapSprite(g, piece, kCoastOrder, {32, 32});
        }
    }
}

// The progress bar starts hidden; the obstacle shows it from its first use.
engine::GameObject& AddObstacleBar(engine::Engine& engine, engine::GameObject& obstacle) {
    engine::GameObject& bar = engine.CreateObject("LifeBar", &obstacle);
    // Set up by hand and not through AddMapSprite, which would mark the bar as still.
    auto* r = bar.AddComponent<engine::SpriteRenderer>();
    r->sprite = "lifebar_fill";
    r->sortingOrder = kObstacleBarOrder;
    r->size = kObstacleBarSize;
    bar.SetActive(false);
    return bar;
}

void BuildObstacles(engine::Engine& engine, const MapData& map, engine::GameObject& parent) {
    for (const MapObstacle& o : map.obstacles()) {
        const bool tree = o.kind == ObstacleKind::Tree;
        engine::GameObject& g = engine.CreateObject(tree ? "Tree" : "Mountain", &parent);
        g.transform().SetPosition(Grid::Centre(o.tile));
        // The parity of x + y alternates the two pictures like a chessboard, so tiles sharing an
        // edge differ. The bit test also gives 0 or 1 for negative sums, where a remainder could
        // give -1 and a sprite name that does not exist.
        const int variant = (o.tile.x + o.tile.y) & 1;
        AddMapSprite(g, (tree ? "tree_" : "mountain_") + std::to_string(variant), kObstacleOrder, {32, 32});
        g.AddComponent<engine::BoxCollider2D>()->size = {32, 32};
        // The two branches have unrelated pointer types; casting one to the shared base lets the
        // other convert to it.
        ObstacleTile* tile = tree ? static_cast<ObstacleTile*>(g.AddComponent<TreesTile>()) : g.AddComponent<MountainsTile>();
        tile->area = map.RegionOf(o.tile);
        tile->lifeBar = &AddObstacleBar(engine, g);
    }
}

}  // namespace

// For sprites that stay in place: the renderer is reported to the registry as still, after its
// fields are filled.
void AddMapSprite(engine::GameObject& g, const std::string& sprite, int order, engine::Vec2 size) {
    auto* r = g.AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    r->size = size;
    g.engine().services().sprites->MarkStill(r);
}

void BuildMap(engine::Engine& engine, const MapData& map) {
    engine::GameObject& root = engine.CreateObject("Map");
    auto* grid = root.AddComponent<Grid>();
    for (const Tile t : map.buildable()) grid->Append(t);
    BuildGround(engine, map, root);
    BuildCoast(engine, map, root);
    BuildObstacles(engine, map, root);
    // A cleared obstacle leaves grass on its tile.
    engine.RegisterTemplate(RemoveObstaclesWindow::kGrassTemplate, [](engine::GameObject& grass) {
        // Captures nothing, so the stored callback does not depend on anything local to BuildMap,
        // which has returned by the time grass is needed.
        AddMapSprite(grass, "grass", kGrassTileOrder, {32, 32});
    });
}

engine::GameObject& BuildMainCamera(engine::Engine& engine, const MapData& map) {
    engine::GameObject& g = engine.CreateObject("Main Camera");
    g.SetTag("MainCamera");
    const CameraBounds& bounds = map.camera();
    // Starts at the map's chosen point, set back from the plane z = 0 where the coast pieces lie.
    g.transform().SetPosition({bounds.start.x, bounds.start.y, -10});
    auto* cam = g.AddComponent<engine::Camera>();
    cam->orthographicSize = CameraMovement::kCloseSize;
    cam->backgroundColor = engine::Color::FromBytes(0x2a, 0x7f, 0xd4);
    auto* touch = g.AddComponent<engine::TouchCameraController>();
    // Turns two corners into a corner and a size: panMin (-100, -50) and panMax (300, 150) give
    // {-100, -50, 400, 200}. Each panMax value must not be below its panMin, or the size turns
    // negative.
    touch->bounds = {bounds.panMin.x, bounds.panMin.y, bounds.panMax.x - bounds.panMin.x, bounds.panMax.y - bounds.panMin.y};
    // The zoom limits are in world units, equal to 5 and 22.5 tiles of 32. The starting size,
    // kCloseSize, should lie between them.
    touch->minOrthographicSize = 160;
    touch->maxOrthographicSize = 720;
    g.AddComponent<CameraMovement>();
    g.AddComponent<BrelTouchManager>();
    g.AddComponent<DrawLines>();
    return g;
}

}  // namespace game
