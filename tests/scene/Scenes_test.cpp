// Start-up goes through the preload scene, also when the game scene is started alone.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "game/scene/Scenes.h"

TEST(Scenes, PreloadLoadsTheGameSceneAndAGameSceneStartedAloneReturnsToPreload) {
    engine::ResetStatics();
    engine::Engine engine;
    game::RegisterScenes(engine);
    engine.LoadSceneNow(game::kGameScene);  // started alone
    engine.RunFrame();
    EXPECT_EQ(engine.activeScene(), game::kPreloadScene);
    engine.RunFrame();
    EXPECT_EQ(engine.activeScene(), game::kGameScene);
    for (int i = 0; i < 5; ++i) engine.RunFrame();
    EXPECT_EQ(engine.activeScene(), game::kGameScene);  // and stays there
}
