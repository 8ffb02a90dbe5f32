// Orthographic projection between screen pixels and world units.
#include "engine/camera/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"

namespace engine {

// Converts between screen pixels and world units from the camera's position, its orthographic size
// and the current screen size; the object's rotation plays no part. Enabled cameras register
// themselves in a shared list, in the order they were enabled, and that order decides the fallback
// here. Both point conversions rest on PixelsPerUnit, so they undo each other.
Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    const auto& cams = Engine::Current().services().cameras;
    for (Camera* c : cams) {
        if (c->gameObject().tag() == "MainCamera") return c;
    }
    return cams.empty() ? nullptr : cams.front();
}

Vec2 Camera::screenSize() const {
    const Screen& s = *engine().services().screen;
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Camera::aspect() const { return engine().services().screen->aspect(); }

float Camera::PixelsPerUnit() const {
    // The visible height is twice the size: 1920 pixels at size 5 give 192 pixels per unit. A size
    // of 0 or less falls back to 1, so callers can divide by the result.
    return orthographicSize > 0 ? screenSize().y / (2 * orthographicSize) : 1.0f;
}

Rect Camera::ViewRect() const {
    const Vec3 p = transform().position();
    const float h = 2 * orthographicSize;
    const float w = h * aspect();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 size = screenSize();
    const float unitsPerPixel = 1.0f / PixelsPerUnit();
    const Vec3 p = transform().position();
    // Offsets are measured from the screen centre, which shows the camera's position. At 192
    // pixels per unit, a point 192 pixels right of the centre lies 1 unit to the right.
    return {p.x + (screen.x - size.x / 2) * unitsPerPixel, p.y + (screen.y - size.y / 2) * unitsPerPixel,
            p.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 size = screenSize();
    const float ppu = PixelsPerUnit();
    const Vec3 p = transform().position();
    return {(world.x - p.x) * ppu + size.x / 2, (world.y - p.y) * ppu + size.y / 2, world.z - p.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}};
}

void Camera::OnEnable() { engine().services().cameras.push_back(this); }

void Camera::OnDisable() {
    auto& cams = engine().services().cameras;
    // Removing the pointer keeps main() from returning a disabled camera.
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

}  // namespace engine
