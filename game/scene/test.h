// Scene loader of a game scene started on its own: it returns to the preload scene on its
// first frame, so the game always starts through it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class test : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
