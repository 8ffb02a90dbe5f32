// Start-up timing: logs the real time since start-up when created, on its first frame and one frame later.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PerformanceTest : public engine::Component {
public:
    void Awake() override;
    void Start() override;

private:
    engine::Routine LogNextFrame();
};

}  // namespace game
