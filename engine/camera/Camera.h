// An orthographic camera looking down +z from its object's position, and screen <-> world.
//
// Screen coordinates are pixels with the origin at the bottom-left corner of the screen, x to
// the right and y up (as a phone engine reports touches); the front end flips window y.
#pragma once

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height, in world units
    Color backgroundColor{0.1f, 0.3f, 0.5f, 1};

    // The camera tagged "MainCamera" if one is enabled, else the first enabled camera; null if none.
    static Camera* main();

    float aspect() const;             // screen width / height
    Vec2 screenSize() const;          // pixels
    Rect ViewRect() const;            // the world rectangle the camera shows
    float PixelsPerUnit() const;

    // screen.z is the distance from the camera along its view; it becomes world z offset.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
