// The back key: it closes the topmost open panel (or leaves build/delete mode); with nothing
// open, a first press shows the exit message, a second one within 2 seconds quits.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {

class QuitManager : public engine::Component {
public:
    // Set when the player asked to quit; the front end ends the program at the end of the frame.
    static inline engine::Static<bool> QUIT_REQUESTED{false};
    static constexpr double kQuitWindowSeconds = 2;

    float _lastBackButton = 0;  // game time of the last back-key press; a quit starts it afresh

    // It outlives scene loads; the scene creates it only when there is none yet.
    void Awake() override;
    void Update() override;
};

}  // namespace game
