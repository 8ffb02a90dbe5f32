// A pressable control: click actions, plus press/hold/release for press-and-hold repeats.
//
// A finger press on the button fires onPress; every later frame while the finger stays down
// fires onHold; lifting fires onRelease, then onClick if the finger is still over the button.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    // The back key presses it when it is the topmost shown one of its kind: a panel's close
    // control or a mode's exit.
    bool backCloses = false;
    UiEvent onClick;
    UiEvent onPress;
    UiEvent onHold;
    UiEvent onRelease;
    UiEvent onRefused;  // a press on it while it is shown but not interactable (a locked card)

    bool pressed() const { return pressed_; }  // a finger is down on it (for drawing)

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace engine
