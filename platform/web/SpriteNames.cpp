// Numbers for sprite names, announced to the page as they first appear.
#include "platform/web/SpriteNames.h"

#include "platform/web/PageCalls.h"

namespace web {

int SpriteNames::Id(const std::string& name) {
    const auto it = ids_.find(name);
    if (it != ids_.end()) return it->second;
    const int id = static_cast<int>(ids_.size());
    ids_.emplace(name, id);
    vm_sprite_name(id, name.c_str());
    return id;
}

}  // namespace web
