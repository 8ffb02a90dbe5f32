// Turns the text of a map file into MapData, checking the shape and range of every field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/map/MapData.h"

namespace game {

class MapReader {
public:
    // Nothing on the first fault, which error() then describes.
    std::optional<MapData> Read(std::string_view text);
    const std::string& error() const { return error_; }

private:
    using Json = nlohmann::json;

    bool Fail(const std::string& fault);
    bool CheckKeys(const Json& object, const std::string& where, std::initializer_list<const char*> keys);
    bool ReadInt(const Json& value, const std::string& where, int32_t& out);
    bool ReadTile(const Json& value, const std::string& where, Tile& out);
    bool ReadPoint(const Json& value, const std::string& where, engine::Vec2& out);
    bool ReadLayer(const Json& doc, const char* key, std::string_view legend, std::vector<uint8_t>& out);
    bool ReadLayers(const Json& doc, MapData& map);
    bool ReadBuildable(const Json& doc, MapData& map);
    bool ReadArea(const Json& value, const std::string& where, MapData& map, std::array<bool, 9>& seen);
    bool ReadAreas(const Json& doc, MapData& map);
    bool ReadRoutes(const Json& doc, MapData& map);
    bool ReadShip(const Json& doc, MapData& map);
    bool ReadCamera(const Json& doc, MapData& map);

    std::string error_;
};

}  // namespace game
