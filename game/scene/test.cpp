// Back to the preload scene when the game scene started alone.
#include "game/scene/test.h"

#include "engine/core/Engine.h"
#include "game/scene/Scenes.h"

namespace game {

void test::Start() { engine().LoadScene(kPreloadScene); }

}  // namespace game
