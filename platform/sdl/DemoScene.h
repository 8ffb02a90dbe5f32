// A stand-alone scene for trying the window and measuring the renderer without the game: an
// island with buildings, the build grid and a small HUD. Used by the window tests and the
// render benchmark; the game itself never builds it.
#pragma once

namespace engine {
class Engine;
}

namespace sdl {

struct DemoOptions {
    // Every tile of the 120 x 120 map carries ground and a building (the renderer's worst case).
    bool everyTileBuilt = false;
    float orthographicSize = 231.26f;
    // The rotors turn and the smoke rises, as on a working map (else a still picture of them).
    bool moving = false;
};

// Control "Demo.BuildMode" switches the grid and the bottom panel on and off.
void BuildDemoScene(engine::Engine& engine, const DemoOptions& options);

}  // namespace sdl
