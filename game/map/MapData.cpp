// The island map as the game reads it from assets/map: loading and tile queries.
#include "game/map/MapData.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "game/map/MapReader.h"
#include "game/map/MapRules.h"

namespace game {

std::optional<MapData> MapData::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // The whole file is gathered in memory because the reader parses the text in one piece. An
    // empty file gives an empty string, which Parse then reports as invalid JSON.
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

std::optional<MapData> MapData::Parse(std::string_view text, const std::string& source, std::string& error) {
    MapReader reader;
    std::optional<MapData> map = reader.Read(text);
    // The design rules run only on a map that was read completely. When reading failed, the
    // reader's own message is used, so an empty fault here means that map holds a value.
    std::string fault = map ? MapRules::FirstFault(*map) : reader.error();
    if (!fault.empty()) {
        error = source + ": " + fault;
        return std::nullopt;
    }
    return map;
}

Terrain MapData::TerrainAt(Tile t) const {
    return Grid::InMap(t) ? terrain_[Grid::FlatIndex(t)] : Terrain::Sea;
}

ObstacleKind MapData::ObstacleAt(Tile t) const {
    return Grid::InMap(t) ? obstacle_[Grid::FlatIndex(t)] : ObstacleKind::None;
}

int32_t MapData::RegionOf(Tile t) const {
    return Grid::InMap(t) ? region_[Grid::FlatIndex(t)] : kNoRegion;
}

// An area missing from the list counts as locked: with three entries, a tile of area 3 is still
// closed. The starting ground is answered first because its region is negative, like that of sea
// and unowned islets, which are refused below.
bool MapData::IsUnlocked(Tile t, const std::vector<int32_t>& unlockedAreas) const {
    const int32_t region = RegionOf(t);
    if (region == kStartingGround) return true;
    if (region < 0 || std::size_t(region) >= unlockedAreas.size()) return false;
    return unlockedAreas[std::size_t(region)] == 1;
}

}  // namespace game
