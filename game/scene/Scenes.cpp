// Scene registration and the preload scene.
#include "game/scene/Scenes.h"

#include "engine/core/Engine.h"
#include "game/map/test.h"
#include "game/scene/GameScene.h"
#include "game/ui/PreloadManager.h"

namespace game {

namespace {

void BuildPreloadScene(engine::Engine& engine) {
    engine.CreateObject("PreloadManager").AddComponent<PreloadManager>();
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kPreloadScene, BuildPreloadScene);
    engine.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace game
