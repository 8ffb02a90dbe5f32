// Sprite names as the small numbers the page knows them by: a name is handed to the page
// once, the first time it is drawn.
#pragma once

#include <string>
#include <unordered_map>

namespace web {

class SpriteNames {
public:
    int Id(const std::string& name);

private:
    std::unordered_map<std::string, int> ids_;
};

}  // namespace web
