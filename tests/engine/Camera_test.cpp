// The orthographic camera: screen <-> world with the screen origin at the bottom-left.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Checks how the camera maps screen pixels to world positions and back, the rectangle it sees, the
// ray it casts and which camera counts as the main one. CameraScene sets screen size, orthographic
// size and position together because the mapping depends on all three. The orthographic size is
// half the height of the view, and the width follows from the screen's aspect ratio.
struct CameraScene {
    Engine engine;
    Camera* cam;
    CameraScene(int w, int h, float size, Vec3 at) {
        engine.services().screen->width = w;
        engine.services().screen->height = h;
        GameObject& g = engine.CreateObject("Main Camera");
        g.SetTag("MainCamera");
        cam = g.AddComponent<Camera>();
        cam->orthographicSize = size;
        g.transform().SetPosition(at);
    }
};

}  // namespace

TEST(Camera, ScreenCentreIsTheCameraAndCornersAreTheView) {
    CameraScene s(1080, 1920, 231.26f, {64, -32, -10});
    const Vec3 centre = s.cam->ScreenToWorldPoint({540, 960, 0});
    EXPECT_FLOAT_EQ(centre.x, 64);
    EXPECT_FLOAT_EQ(centre.y, -32);
    const Vec3 corner = s.cam->ScreenToWorldPoint({0, 0, 0});
    const Rect view = s.cam->ViewRect();
    EXPECT_NEAR(corner.x, view.x, 1e-3);
    EXPECT_NEAR(corner.y, view.y, 1e-3);
    EXPECT_NEAR(view.height, 462.52f, 1e-3);
    // A size of 231.26 gives a height of 462.52, and 1080 / 1920 of that is a width of about
    // 260.17.
    EXPECT_NEAR(view.width, 462.52f * 1080 / 1920, 1e-3);
    const Vec3 top = s.cam->ScreenToWorldPoint({540, 1920, 0});
    EXPECT_NEAR(top.y, -32 + 231.26f, 1e-3) << "screen y grows upwards";
}

TEST(Camera, ScreenWorldRoundTrip) {
    // The cases mix portrait and landscape, several sizes and camera positions, corner pixels and
    // a fractional point, so that swapped axes or a forgotten offset cannot cancel out.
    struct Case {
        int w, h;
        float size;
        Vec3 at;
        Vec2 screen;
    } cases[] = {{1080, 1920, 231.26f, {0, 0, -10}, {0, 0}},
                 {1080, 1920, 640.16f, {-500, 300, -10}, {1079, 1919}},
                 {720, 1280, 100, {16, 16, 0}, {333.5f, 77.25f}},
                 {1920, 1080, 50, {1, 2, 3}, {960, 10}}};
    for (const auto& c : cases) {
        CameraScene s(c.w, c.h, c.size, c.at);
        // The third value is the distance in front of the camera: 10 from a camera at z -10 is
        // world z 0, and the way back must return the 10.
        const Vec3 world = s.cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(world.z, c.at.z + 10, 1e-4);
        const Vec3 back = s.cam->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2) << c.w << "x" << c.h;
        EXPECT_NEAR(back.y, c.screen.y, 1e-2) << c.w << "x" << c.h;
        EXPECT_NEAR(back.z, 10, 1e-4);
    }
}

TEST(Camera, RayGoesDownTheViewFromTheWorldPoint) {
    CameraScene s(1080, 1920, 960, {0, 0, -10});
    // One pixel is one unit here, so 100 px right of the centre and 50 px below it give an origin
    // of (100, -50), at the camera's own z.
    const Ray r = s.cam->ScreenPointToRay({540 + 100, 960 - 50});
    EXPECT_FLOAT_EQ(r.origin.x, 100);
    EXPECT_FLOAT_EQ(r.origin.y, -50);
    EXPECT_FLOAT_EQ(r.origin.z, -10);
    EXPECT_EQ(r.direction, (Vec3{0, 0, 1}));
}

TEST(Camera, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& other = engine.CreateObject("Other");
    auto* plain = other.AddComponent<Camera>();
    GameObject& mainObj = engine.CreateObject("Main Camera");
    mainObj.SetTag("MainCamera");
    auto* tagged = mainObj.AddComponent<Camera>();
    // The tag wins over age: the untagged camera was created first, yet it is returned only once
    // the tagged one's object is inactive.
    EXPECT_EQ(Camera::main(), tagged);
    mainObj.SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    other.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
