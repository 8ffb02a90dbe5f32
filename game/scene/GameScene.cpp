// The game scene: economy, map, camera, HUD, construction, progression, areas, the obstacle
// window, the tutorial and the backup schedule, in that order.
#include "game/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/economy/StatsManager.h"
#include "game/events/EventPanels.h"
#include "game/map/test.h"
#include "game/persistence/SavingScript.h"
#include "game/persistence/BackupSchedule.h"
#include "game/persistence/CloudSync.h"
#include "game/persistence/PlayTime.h"
#include "game/scene/AreasScene.h"
#include "game/scene/ConstructionScene.h"
#include "game/scene/EventsScene.h"
#include "game/scene/MapScene.h"
#include "game/scene/ObstaclesScene.h"
#include "game/scene/ProgressionScene.h"
#include "game/scene/SceneContent.h"
#include "game/scene/TutorialScene.h"
#include "game/ui/FontsAssets.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PreloadManager.h"

namespace game {

// The order of the steps is part of the contract. The HUD must stand before the services and the
// construction part, which look up or wire to its objects, and the map data must be loaded for the
// map's own parts to appear.
void BuildGameScene(engine::Engine& engine) {
    // Started without the preload scene (a test, a tool): go through it first.
    if (!PreloadManager::PRELOADED) {
        // Nothing else of the scene is built on this pass; the object with this component is all
        // that the call leaves behind.
        engine.CreateObject("test").AddComponent<test>();
        return;
    }
    // The starting money is set at once, so it is in place before any of the builders below runs.
    engine.CreateObject("StatsManager").AddComponent<StatsManager>()->money = StatsManager::kStartingMoney;
    // Without content the map and camera are skipped, and further down the characters, services
    // and areas too, while the managers, HUD and panels are still built.
    if (const SceneContent* content = SceneContent::Current()) {
        BuildMap(engine, content->map);
        BuildMainCamera(engine, content->map);
    }
    engine.CreateObject("FontsAssets").AddComponent<FontsAssets>();
    BuildHud(engine);
    BuildEventPanels(engine);
    if (const SceneContent* content = SceneContent::Current()) {
        BuildEvents(engine, content->map);
        BuildServices(engine, content->map);
    }
    BuildConstruction(engine);
    BuildProgression(engine);
    if (const SceneContent* content = SceneContent::Current()) BuildAreas(engine, content->map);
    BuildObstaclesWindow(engine);
    BuildTutorial(engine);
    // Saving, backups, play time and cloud sync are added last, once the objects above exist.
    engine.CreateObject("SavingScript").AddComponent<SavingScript>();
    engine.CreateObject("BackupSchedule").AddComponent<persistence::BackupSchedule>();
    engine.CreateObject("PlayTime").AddComponent<persistence::PlayTime>();
    engine.CreateObject("CloudSync").AddComponent<persistence::CloudSync>();
}

}  // namespace game
