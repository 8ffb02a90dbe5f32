// The content of the running game.
#include "game/scene/SceneContent.h"

namespace game {

namespace {
std::shared_ptr<const SceneContent> g_content;
}

const SceneContent* SceneContent::Current() { return g_content.get(); }

void SceneContent::SetCurrent(std::shared_ptr<const SceneContent> content) { g_content = std::move(content); }

}  // namespace game
