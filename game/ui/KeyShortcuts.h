// The desktop's keyboard shortcuts: each key presses its HUD control as a finger would, so a
// hidden or covered control ignores it and the game's own rules apply. Touch stays primary.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace game {

struct Shortcut {
    engine::Key key;
    const char* control;  // the id pressed
};

inline constexpr Shortcut kShortcuts[] = {
    {engine::Key::Build, "GUI.BuildMode"},         {engine::Key::Delete, "GUI.DeleteMode"},
    {engine::Key::Upgrades, "GUI.UpgradePanel"},   {engine::Key::Research, "GUI.ResearchPanel"},
    {engine::Key::Sell, "GUI.SellPower"},          {engine::Key::Mute, "GUI.MuteSound"},
    {engine::Key::ZoomIn, "CameraMovement.ZoomInCamera"}, {engine::Key::ZoomOut, "CameraMovement.ZoomOutCamera"},
};

class KeyShortcuts : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
