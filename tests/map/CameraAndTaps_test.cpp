// The fixed zoom levels and the tap dispatcher on the map camera.
#include <gtest/gtest.h>

#include "../engine/UiTestKit.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/map/BrelTouchManager.h"
#include "game/map/CameraMovement.h"
#include "game/map/Grid.h"
#include "game/map/ITapAble.h"

using namespace engine;

namespace {

struct Tappable : Component, game::ITapAble {
    int taps = 0;
    void Tap() override { ++taps; }
};

struct MapCameraScene : uikit::UiScene {
    Camera* camera = nullptr;
    game::CameraMovement* movement = nullptr;
    Tappable* tree = nullptr;

    MapCameraScene() {
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = cam.AddComponent<Camera>();
        movement = cam.AddComponent<game::CameraMovement>();
        cam.AddComponent<game::BrelTouchManager>();
        GameObject& t = engine.CreateObject("Tree");
        t.transform().SetPosition(game::Grid::Centre({1, 1}));
        t.AddComponent<BoxCollider2D>()->size = {32, 32};
        tree = t.AddComponent<Tappable>();
        Frame();
    }
    Vec2 ScreenOf(game::Tile tile) {
        const Vec3 s = camera->WorldToScreenPoint(game::Grid::Centre(tile));
        return {s.x, s.y};
    }
};

}  // namespace

TEST(CameraMovement, ButtonsStepToTheNextLevelFromWhateverSizeAPinchLeft) {
    MapCameraScene s;
    EXPECT_TRUE(s.movement->zoomed);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 231.26f);
    s.movement->ZoomOutCamera();
    EXPECT_FALSE(s.movement->zoomed);
    s.movement->ZoomOutCamera();  // no level farther: nothing
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 640.16f);
    s.movement->ZoomInCamera();
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 231.26f);
    EXPECT_TRUE(s.movement->zoomed);

    s.camera->orthographicSize = 300;  // a pinch
    s.Frame();
    EXPECT_FALSE(s.movement->zoomed) << "the flag follows the size";
    s.movement->ZoomInCamera();
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 231.26f);
    s.camera->orthographicSize = 300;
    s.movement->ZoomOutCamera();
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 640.16f);
}

TEST(BrelTouchManager, TapReachesTheTappableUnderTheFingerOnly) {
    MapCameraScene s;
    s.Tap(s.ScreenOf({1, 1}));
    EXPECT_EQ(s.tree->taps, 1);
    s.Tap(s.ScreenOf({3, 1}));  // an empty tile calls nothing
    EXPECT_EQ(s.tree->taps, 1);
}

TEST(BrelTouchManager, ATouchThatStartsOnTheInterfaceNeverReachesTheMap) {
    MapCameraScene s;
    const Vec2 tree = s.ScreenOf({1, 1});
    // The tree is 32 units (about 133 px) wide at the close zoom; the button ends 70 px left
    // of its centre.
    auto* button = s.AddButton("Button", tree.x - 270, tree.y - 20, 200, 40);
    s.Frame();
    // Starts on the button, slides onto the tree within the tap limits and lifts there.
    const Vec2 onButton{tree.x - 75, tree.y};
    s.input().PointerDown(0, onButton);
    s.Frame();
    s.input().PointerMove(0, {onButton.x + 20, onButton.y});
    s.Frame();
    s.input().PointerUp(0, {onButton.x + 20, onButton.y});
    s.Frame();
    EXPECT_EQ(s.tree->taps, 0);
    EXPECT_EQ(button->clicks, 0);
    // With the controller disabled, nothing is dispatched at all.
    s.camera->gameObject().GetComponent<game::BrelTouchManager>()->SetEnabled(false);
    s.Tap(tree);
    EXPECT_EQ(s.tree->taps, 0);
}
