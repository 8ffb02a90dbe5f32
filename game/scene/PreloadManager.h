// The preload scene's only job: load the game scene on its first frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {

class PreloadManager : public engine::Component {
public:
    // Set once the preload scene has run in this process.
    static inline engine::Static<bool> PRELOADED{false};

    void Start() override;
};

}  // namespace game
