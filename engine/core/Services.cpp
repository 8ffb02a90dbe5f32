// The engine's own systems, built with the Services, and the frame's input phase.
#include "engine/core/Services.h"

#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Services::Services()
    : screen(std::make_unique<Screen>()),
      input(std::make_unique<Input>()),
      ui(std::make_unique<UiSystem>()),
      physics(std::make_unique<Physics2D>()),
      tweens(std::make_unique<TweenSystem>()),
      audio(std::make_unique<AudioSystem>()),
      sprites(std::make_unique<SpriteRegistry>()) {}

// Defined here, where the included headers complete the system types: the services header only
// forward-declares them, and a unique_ptr cannot delete an incomplete type.
Services::~Services() = default;

void Services::RunInputPhase(const FrameClock& frame) {
    // Input runs on unscaled time, so a changed timeScale does not stretch or shrink the tap
    // limits. Tweens get both the scaled and the unscaled step.
    input->RunPhase(frame.realtimeSinceStartup(), screen->width, screen->height, *ui, Camera::main());
    tweens->Advance(frame.deltaTime(), frame.unscaledDeltaTime());
}

}  // namespace engine
