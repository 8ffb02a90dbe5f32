// Loads the game scene from the preload scene.
#include "game/scene/PreloadManager.h"

#include "engine/core/Engine.h"
#include "game/scene/Scenes.h"

namespace game {

void PreloadManager::Start() {
    PRELOADED = true;
    engine().LoadScene(kGameScene);
}

}  // namespace game
