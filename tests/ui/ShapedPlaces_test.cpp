// Which windows are laid out in landscape, and a canvas turned to landscape and back: its
// reference, the controls given a landscape place and the listeners follow each turn.
#include "game/ui/ShapedPlaces.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/ui/UiLayout.h"

namespace {

using game::ui::Shape;

// A square screen counts as portrait: 1000 x 1000 is the case a change of the comparison is most
// likely to flip. Two rows carry insets, so the phone shapes 412 x 915 and 915 x 412 are also
// checked with part of the screen taken away.
TEST(ShapedPlaces, TheShapeIsTheOneWhoseReferenceShowsTheLarger) {
    const struct {
        int w, h;
        engine::Insets insets;
        Shape shape;
    } cases[] = {
        {360, 640, {}, Shape::Portrait},
        {412, 915, {48, 34, 0, 0}, Shape::Portrait},
        {540, 960, {}, Shape::Portrait},
        {800, 1280, {24, 0, 0, 0}, Shape::Portrait},
        {1000, 1000, {}, Shape::Portrait},
        {1024, 768, {}, Shape::Landscape},
        {915, 412, {0, 21, 48, 0}, Shape::Landscape},
        {1280, 720, {}, Shape::Landscape},
        {1920, 1080, {}, Shape::Landscape},
    };
    for (const auto& c : cases) {
        engine::Screen screen;
        screen.width = c.w;
        screen.height = c.h;
        screen.insets = c.insets;
        EXPECT_EQ(game::ui::ShapeOf(screen), c.shape) << c.w << " x " << c.h;
    }
}

TEST(ShapedPlaces, ATurnMovesTheCanvasItsControlsAndItsListenersAndTurningBackRestoresThem) {
    engine::Engine engine;
    engine::Screen& screen = *engine.services().screen;
    screen.width = 412;
    screen.height = 915;
    game::ui::UiLayout ui(engine);
    engine::Canvas& canvas = ui.Canvas("Canvas", 0);
    const game::ui::Place upright = game::ui::Place::At({0.5f, 0}, {0, 40}, {300, 150});
    engine::GameObject& button = ui.Box(canvas.gameObject(), "Button", upright);
    // The second place is given before the first frame runs, while the button still has its
    // portrait one, so the first check also shows that adding it does not move an upright button.
    ui.Landscape(button, game::ui::Place::At({1, 0.5f}, {-20, 0}, {330, 150}));
    std::vector<Shape> heard;
    // The test never adds this component; the layout has put it on the canvas object by now. The
    // assert ends the test before the pointer is used.
    auto* places = canvas.gameObject().GetComponent<game::ui::ShapedPlaces>();
    ASSERT_NE(places, nullptr);
    places->OnShape(canvas, [&](Shape s) { heard.push_back(s); });

    // One anchor value stands for anchorMin, anchorMax and pivot, because a place made with At
    // hangs the control from a single point. In landscape {1, 0.5} is the middle of the right
    // edge, and position {-20, 0} leaves a 20 unit gap to it.
    const auto expectAt = [&](engine::Vec2 reference, engine::Vec2 anchor, engine::Vec2 position,
                              engine::Vec2 size) {
        const auto* r = button.GetComponent<engine::UiRect>();
        EXPECT_EQ(canvas.referenceResolution, reference);
        EXPECT_EQ(r->anchorMin, anchor);
        EXPECT_EQ(r->anchorMax, anchor);
        EXPECT_EQ(r->pivot, anchor);
        EXPECT_EQ(r->anchoredPosition(), position);
        EXPECT_EQ(r->sizeDelta, size);
    };
    // A new screen size takes effect in the next frame, so a frame runs before each check.
    engine.RunFrame();
    expectAt(game::ui::kReference, upright.anchorMin, upright.position, upright.size);
    screen.width = 915;
    screen.height = 412;
    engine.RunFrame();
    expectAt(game::ui::kLandscapeReference, {1, 0.5f}, {-20, 0}, {330, 150});
    screen.width = 412;
    screen.height = 915;
    engine.RunFrame();
    expectAt(game::ui::kReference, upright.anchorMin, upright.position, upright.size);
    // The first layout is heard as well as the two turns, so three frames give three calls.
    EXPECT_EQ(heard, (std::vector<Shape>{Shape::Portrait, Shape::Landscape, Shape::Portrait}));
}

}  // namespace
