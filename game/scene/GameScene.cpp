#include "game/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "game/economy/StatsManager.h"
#include "game/map/test.h"
#include "game/scene/ConstructionScene.h"
#include "game/scene/MapScene.h"
#include "game/scene/SceneContent.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PreloadManager.h"

namespace game {

void BuildGameScene(engine::Engine& engine) {
    // Started without the preload scene (a test, a tool): go through it first.
    if (!PreloadManager::PRELOADED) {
        engine.CreateObject("test").AddComponent<test>();
        return;
    }
    engine.CreateObject("StatsManager").AddComponent<StatsManager>();
    if (const SceneContent* content = SceneContent::Current()) {
        BuildMap(engine, content->map);
        BuildMainCamera(engine, content->map);
    }
    BuildHud(engine);
    BuildConstruction(engine);
}

}  // namespace game
