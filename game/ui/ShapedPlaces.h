// A canvas's two layouts: the portrait one it is built in and the landscape one of a phone turned
// sideways or a desktop window. Each frame it looks at the safe area and, when the shape turns,
// switches the canvas to that shape's reference and moves every control that stands elsewhere.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/UiLayout.h"

namespace engine {
class Canvas;
class GameObject;
struct Screen;
}  // namespace engine

namespace game::ui {

enum class Shape { Portrait, Landscape };

// The shape whose reference, fitted to the safe area, shows the larger: landscape once the safe
// area is about a tenth wider than tall (2100 : 1920).
Shape ShapeOf(const engine::Screen& screen);
engine::Vec2 ReferenceOf(Shape shape);

class ShapedPlaces : public engine::Component {
public:
    // `object` stands at `landscape` in a landscape window and where it was built otherwise.
    void Add(engine::GameObject& object, const Place& landscape);
    // Runs at once with the shape of the moment, then at every turn.
    void OnShape(const engine::Object& owner, std::function<void(Shape)> apply);
    Shape shape() const { return shape_; }

    // The nearest canvas's own, made with the canvas.
    static ShapedPlaces* Of(engine::GameObject& object);

    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    struct Entry {
        engine::Ref<engine::GameObject> object;
        Place portrait, landscape;
    };
    struct Listener {
        engine::Handle owner;
        std::function<void(Shape)> apply;
    };
    void Follow();
    static void Put(engine::GameObject& object, const Place& place);

    Shape shape_ = Shape::Portrait;
    std::vector<Entry> entries_;
    std::vector<Listener> listeners_;
};

}  // namespace game::ui
