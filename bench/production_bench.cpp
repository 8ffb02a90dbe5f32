// Frame cost of the placed buildings: a working mix of plants, generators and offices on
// 1,000, 5,000, every buildable tile of the island map, and all 14,400 tiles; beside it a plain
// loop over flat arrays doing the same per-building arithmetic, spread over 60 frames; and a
// frame with the draw's posing of the buildings' looks.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "game/economy/StatsManager.h"
#include "game/map/Building.h"
#include "game/map/BuildingLooks.h"
#include "game/map/BuildingsPos.h"
#include "game/map/BuildingsScripts.h"
#include "game/map/Grid.h"
#include "game/map/MapReader.h"
#include "game/scene/BuildingTemplates.h"

namespace {

using game::Grid;
using game::Tile;

// Along every row, by column: burner → medium generator, solar panel → small generator, an
// office and a battery between the pairs. Each plant has exactly one generator beside it and
// no generator is fed beyond its conversion.
constexpr int32_t kPattern[6] = {10, 14, 1, 21, 13, 8};
int32_t KindAt(Tile t) { return kPattern[(t.x - Grid::kMinTile) % 6]; }

std::vector<Tile> FirstTiles(size_t n) {
    std::vector<Tile> tiles;
    for (int32_t y = Grid::kMinTile; y <= Grid::kMaxTile && tiles.size() < n; ++y)
        for (int32_t x = Grid::kMinTile; x <= Grid::kMaxTile && tiles.size() < n; ++x) tiles.push_back({x, y});
    return tiles;
}

// Every tile that can take a building once every area is open.
std::vector<Tile> MapTiles() {
    std::ifstream in(VOLTMERE_ASSETS_DIR "/map/voltmere.json");
    std::stringstream text;
    text << in.rdbuf();
    game::MapReader reader;
    const auto map = reader.Read(text.str());
    if (!map) return {};
    game::Grid grid;
    for (Tile t : map->buildable()) grid.Append(t);
    for (const auto& area : map->areas())
        for (Tile t : area.tiles) grid.Append(t);
    return grid.map();
}

std::vector<Tile> TilesFor(int64_t arg) { return arg < 0 ? MapTiles() : FirstTiles(size_t(arg)); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Times each iteration as one frame and reports the median in milliseconds.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame) {
    std::vector<double> millis;
    millis.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(spent.count());
        millis.push_back(spent.count() * 1e3);
    }
    state.counters["median_ms"] = Median(std::move(millis));
}

// Heap bytes in use: the general heap's, with the object pool's blocks counted by what is
// handed out of them (an earlier run's freed places are reused, as the heap reuses its chunks).
size_t HeapInUse() {
    const engine::pool::Usage pool = engine::pool::CurrentUsage();
    return mallinfo2().uordblks - pool.held + pool.inUse;
}

// The placed mix, as a player's buildings come into play at different moments over one second,
// so their once-a-second steps fall in different frames; then three seconds more, by which the
// unlinked plants at the map's edges are gone.
struct PlacedMap {
    engine::Engine engine;
    game::BuildingsPos pos;
    game::BuildingsScripts list;
    size_t objectsBefore = 0, heapBefore = 0;
    std::vector<Tile> tiles;

    // size: as Sizes() gives it. The tile list is made after the heap is first read and kept,
    // as it always was, so the figures stay comparable.
    explicit PlacedMap(int64_t size) {
        game::BuildingsPos::SetCurrent(&pos);
        game::BuildingsScripts::SetCurrent(&list);
        game::RegisterBuildingTemplates(engine);
        engine.CreateObject("StatsManager").AddComponent<game::StatsManager>();
        engine.RunFrame();
        objectsBefore = engine.ObjectCount();
        heapBefore = HeapInUse();
        tiles = TilesFor(size);
        for (int frame = 0; frame < 60; ++frame) {
            for (size_t i = tiles.size() * frame / 60; i < tiles.size() * (frame + 1) / 60; ++i) {
                const Tile t = tiles[i];
                engine::GameObject* object = engine.Instantiate(game::BuildingTemplateName(KindAt(t)), Grid::Centre(t));
                auto* building = object->GetComponent<game::Building>();
                building->SetUp(1e9, KindAt(t), t.x, t.y);  // long-lived: the mix keeps working
                pos.Set(t, building);
                list.Add(building);
            }
            engine.RunFrame();
        }
        for (int i = 0; i < 180; ++i) engine.RunFrame();
    }
    ~PlacedMap() {
        game::BuildingsPos::SetCurrent(nullptr);
        game::BuildingsScripts::SetCurrent(nullptr);
    }
    double placed() const {
        return double(std::count_if(list.items().begin(), list.items().end(), [](const auto& b) { return bool(b); }));
    }
};

void BM_ProductionFrame(benchmark::State& state) {
    PlacedMap map(state.range(0));
    // What the placed buildings hold: objects and heap bytes (their table entries and lists included).
    const double placed = map.placed();
    state.counters["objects_per_building"] = double(map.engine.ObjectCount() - map.objectsBefore) / placed;
    state.counters["bytes_per_building"] = double(HeapInUse() - map.heapBefore) / placed;
    TimeFrames(state, [&] { map.engine.RunFrame(); });
    state.counters["buildings"] = placed;
}

// What a draw adds before it culls: every placed building brings its bars, tints and glow up
// to date (the logic's frames above do none of it).
void BM_BuildingLooks(benchmark::State& state) {
    PlacedMap map(state.range(0));
    game::BuildingLooks looks(map.list);
    TimeFrames(state, [&] {
        map.engine.RunFrame();
        looks.Pose(map.engine.clock().time());
    });
    state.counters["buildings"] = map.placed();
}

// The same arithmetic with no engine: per building a kind, a heat output, a store and a
// conversion rate, each stepped once every 60 frames.
struct FlatWorld {
    std::vector<int32_t> kind, target;  // target: the generator a plant feeds, -1 for none
    std::vector<double> heat, store, rate, limit, lifetime;
    double power = 0;

    explicit FlatWorld(const std::vector<Tile>& tiles) {
        std::vector<int32_t> at(size_t(Grid::kSize) * Grid::kSize, -1);
        for (size_t i = 0; i < tiles.size(); ++i) at[Grid::FlatIndex(tiles[i])] = int32_t(i);
        for (Tile t : tiles) {
            const int32_t k = KindAt(t);
            const Tile east{t.x + 1, t.y};
            kind.push_back(k);
            target.push_back((k == 10 || k == 21) && Grid::InMap(east) ? at[Grid::FlatIndex(east)] : -1);
            heat.push_back(k == 10 ? 680 : k == 21 ? 10 : 0);
            rate.push_back(k == 14 ? 1000 : k == 13 ? 10 : 0);
            limit.push_back(k == 14 ? 1e4 : k == 13 ? 100 : 0);
            store.push_back(0);
            lifetime.push_back(1e9);
        }
    }

    void Frame(int64_t frame) {
        for (size_t i = size_t(frame % 60); i < kind.size(); i += 60) {
            if (target[i] >= 0 && lifetime[i] > 0) {
                store[size_t(target[i])] += heat[i];
                lifetime[i] -= 1;
            } else if (rate[i] > 0) {
                const double converted = std::min(store[i], rate[i]);
                power += converted * 3;
                store[i] -= converted;
                if (store[i] > limit[i]) rate[i] = 0;
            }
        }
    }
};

void BM_FlatArrays(benchmark::State& state) {
    FlatWorld world(TilesFor(state.range(0)));
    int64_t frame = 0;
    TimeFrames(state, [&] { world.Frame(frame++); });
    benchmark::DoNotOptimize(world.power);
    state.counters["buildings"] = double(world.kind.size());
}

// -1 stands for every buildable tile of the island map.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(5000)->Arg(-1)->Arg(14400)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_ProductionFrame)->Apply(Sizes);
BENCHMARK(BM_BuildingLooks)->Apply(Sizes);
BENCHMARK(BM_FlatArrays)->Apply(Sizes);
