// Scene registration and the preload scene.
#include "game/scene/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdsFallbackNetwork.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsMediation.h"
#include "game/ads/AnalyticsManager.h"
#include "game/scene/test.h"
#include "game/scene/GameScene.h"
#include "game/scene/PreloadManager.h"

namespace game {

namespace {

// The advertising manager, its adapters (in order of preference) and the analytics facade
// outlive every scene; made once, on the first preload, so the networks load while the game does.
void BuildPersistentServices(engine::Engine& engine) {
    if (AdsManager::Instance.get()) return;
    engine::GameObject& ads = engine.CreateObject("AdsManager");
    auto* manager = ads.AddComponent<AdsManager>();
    manager->_ads.push_back(engine.CreateObject("AdsMediation", &ads).AddComponent<AdsMediation>());
    manager->_ads.push_back(engine.CreateObject("AdsFallbackNetwork", &ads).AddComponent<AdsFallbackNetwork>());
    engine.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
}

void BuildPreloadScene(engine::Engine& engine) {
    BuildPersistentServices(engine);
    engine.CreateObject("PreloadManager").AddComponent<PreloadManager>();
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kPreloadScene, BuildPreloadScene);
    engine.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace game
