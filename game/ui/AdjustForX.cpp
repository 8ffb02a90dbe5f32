// The tall-screen correction, on the element's first frame.
#include "game/ui/AdjustForX.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ui/GUI.h"

namespace game {

// Shifts an element up or down once, in Start, when AdjustForS8 is set and the screen is narrower
// than half its height. Steps turns the direction into a signed factor, which Start scales by the
// HUD canvas's reference height and adds to the world position. If the screen, the GUI or its
// canvas is missing, the element stays where it is.
bool AdjustForX::Steps(Direction d, float& steps) {
    switch (d) {
        case Direction::Up: steps = 1; return true;
        case Direction::Down: steps = -1; return true;
        case Direction::Down150: steps = -1.5f; return true;
    }
    // Reached by a number cast to Direction that matches no case; steps is then left untouched.
    return false;
}

void AdjustForX::Start() {
    if (!AdjustForS8) return;
    const engine::Screen* screen = engine().services().screen.get();
    // 1080 by 2340 has a ratio of about 0.46 and goes on; 1080 by 1920 has 0.5625 and leaves, as
    // does exactly 0.5.
    if (!screen || screen->aspect() >= kTallAspect) return;
    float steps = 0;
    if (!Steps(directiony, steps)) {
        engine::Log::Error("AdjustForX on {}: direction {} is not Up, Down or Down150", gameObject().name(),
                           static_cast<int32_t>(directiony));
        return;
    }
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    const engine::Canvas* scaler = gui ? gui->HUDCanvasScaler.get() : nullptr;
    if (!scaler) return;
    // Along the world's up direction, whatever the parents' scale.
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    // With a reference height of 1920 one step is 115.2, so Up adds 115.2 and Down150 subtracts
    // 172.8.
    p.y += steps * kShareOfHeight * scaler->referenceResolution.y;
    t.SetPosition(p);
}

}  // namespace game
