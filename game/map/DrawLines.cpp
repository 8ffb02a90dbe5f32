// The build grid's segments, shown in build mode.
#include "game/map/DrawLines.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineOverlay.h"
#include "game/ui/GUI.h"

namespace game {

void DrawLines::Awake() {
    overlay_ = gameObject().GetComponent<engine::LineOverlay>();
    if (!overlay_) overlay_ = gameObject().AddComponent<engine::LineOverlay>();
    overlay_->color = lineColor;
    overlay_->segments.clear();
    // 107 horizontal lines up to y = 1792, 100 vertical ones up to x = 1568, the vertical
    // ones running on to y = 1800.
    for (int y = -1600; y < 1800; y += 32) {
        overlay_->segments.push_back({{-1600.0f, float(y)}, {1600.0f, float(y)}});
    }
    for (int x = -1600; x < 1600; x += 32) {
        overlay_->segments.push_back({{float(x), -1600.0f}, {float(x), 1800.0f}});
    }
}

// After the frame's updates, so a mode switched this frame shows in this frame's picture.
void DrawLines::LateUpdate() {
    const Voltmere::GUI* hud = Voltmere::GUI::Instance.get();
    overlay_->visible = hud && hud->buildMode;
}

}  // namespace game
