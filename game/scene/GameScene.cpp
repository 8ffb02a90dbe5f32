#include "game/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "game/map/test.h"
#include "game/ui/PreloadManager.h"

namespace game {

void BuildGameScene(engine::Engine& engine) {
    // Started without the preload scene (a test, a tool): go through it first.
    if (!PreloadManager::PRELOADED) engine.CreateObject("test").AddComponent<test>();
}

}  // namespace game
