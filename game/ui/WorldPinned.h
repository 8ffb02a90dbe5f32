// Keeps an interface element over a point of the world: it follows the camera while shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class GameObject;
class UiRect;
}  // namespace engine

namespace game {

class WorldPinned : public engine::Component {
public:
    // The world point the element stands on; the element is anchored at its canvas's lower-left corner.
    engine::Vec3 world{};
    // A window rather than a marker: kept whole on the screen and clear of every control drawn
    // over it, and off `subject` (the world rectangle it tells about) where there is room.
    bool window = false;
    engine::Rect subject{};

    // After the camera has moved this frame.
    void LateUpdate() override;

    // Moves `element` to where the main camera shows `world` on the element's canvas.
    static void Place(engine::GameObject& element, engine::Vec3 world);
    // The same for a window: then moved the least it takes to stand whole on the screen, clear
    // of the controls over its canvas and, where there is room, off `subject`.
    static void PlaceWindow(engine::GameObject& element, engine::Vec3 world, const engine::Rect& subject);
    // The element, or one above it, is a marker on the map: it moves with the map, which draws
    // under the whole screen, safe area or not.
    static bool MovesWithTheMap(const engine::GameObject& element);

private:
    // The rect and its canvas, found once: looked up again only when the chain of parents from
    // the element up to the canvas is no longer the one they were found on (or one is gone).
    bool CanvasStillFound() const;
    void FindCanvas();

    engine::Ref<engine::UiRect> rect_;
    engine::Ref<engine::Canvas> canvas_;
    std::vector<engine::Ref<engine::GameObject>> chain_;  // the element's object up to the canvas's
};

}  // namespace game
