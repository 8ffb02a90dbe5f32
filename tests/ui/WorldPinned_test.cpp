// A pinned element over a world point is placed on the canvas its parents lead to, found again
// when they change, even when a new parent takes a destroyed one's place in memory.
#include "game/ui/WorldPinned.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(WorldPinned, AParentMadeInADestroyedOnesPlaceLeadsToItsOwnCanvas) {
    engine::Engine engine;
    engine.services().screen->width = 1080;
    engine.services().screen->height = 1920;
    engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>()->orthographicSize = 960;  // a world unit a pixel
    cameraObject.transform().SetPosition({0, 0, -10});

    engine::GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();  // the reference resolution is the screen: scale 1
    engine::GameObject* middle = &engine.CreateObject("Middle", &root);
    engine::GameObject& element = engine.CreateObject("Pin", middle);
    element.AddComponent<engine::UiRect>();
    element.AddComponent<game::WorldPinned>()->world = {100, 0, 0};
    engine.RunFrame();
    const Vec2 screen{640, 960};
    EXPECT_EQ(element.transform().localPosition(), Vec3(screen.x, screen.y, 0));

    // While the pin is hidden its parent goes, and the next object made takes the freed place.
    element.SetActive(false);
    element.transform().SetParent(&root.transform());
    engine.Destroy(*middle);
    engine.RunFrame();
    engine::GameObject& halfSize = engine.CreateObject("Middle", &root);
    auto* inner = halfSize.AddComponent<engine::Canvas>();
    inner->referenceResolution = {540, 960};  // scale 2
    element.transform().SetParent(&halfSize.transform());
    element.SetActive(true);
    engine.RunFrame();
    const Vec2 expected = inner->ScreenToCanvas(screen);
    ASSERT_NE(expected, screen);
    EXPECT_EQ(element.transform().localPosition(), Vec3(expected.x, expected.y, 0));
}

}  // namespace
