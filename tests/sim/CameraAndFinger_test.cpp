// The map camera as a player reaches it through the sim: the zoom buttons and their flag, the
// camera command's pan bounds, raw fingers pinching, exact world-point taps and text colours.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "SimFixture.h"

namespace {

using simkit::Json;

class CameraSim : public simkit::SimFixture {
protected:
    Json Camera() { return Ok({{"cmd", "camera"}}); }
    float Size() { return Camera()["size"].get<float>(); }
    void Press(const std::string& id) { Ok({{"cmd", "press"}, {"id", id}}); }
    void Finger(const char* phase, int finger, float x, float y) {
        Ok({{"cmd", "finger"}, {"phase", phase}, {"finger", finger}, {"screen", {x, y}}});
    }
};

}  // namespace

TEST_F(CameraSim, ZoomButtonsSwitchToTheirLevelUnlessTheFlagNamesItAndPinchStillZooms) {
    EXPECT_FLOAT_EQ(Size(), 231.26f);
    EXPECT_TRUE(Camera()["zoomed"].get<bool>());
    Press("CameraMovement.ZoomInCamera");  // the flag already names the close level
    EXPECT_FLOAT_EQ(Size(), 231.26f);
    Press("CameraMovement.ZoomOutCamera");
    EXPECT_FLOAT_EQ(Size(), 640.16f);
    EXPECT_FALSE(Camera()["zoomed"].get<bool>());
    Ok({{"cmd", "camera"}, {"zoom", 400}});  // a pinch: the flag stays
    Press("CameraMovement.ZoomOutCamera");
    EXPECT_FLOAT_EQ(Size(), 400) << "the flag already says far";
    Press("CameraMovement.ZoomInCamera");
    EXPECT_FLOAT_EQ(Size(), 231.26f);

    // Two fingers spreading on the map zoom in, the flag untouched; the far button then jumps.
    Finger("down", 0, 440, 960);
    Finger("down", 1, 640, 960);
    Finger("move", 1, 840, 960);
    Finger("stay", 1, 840, 960);
    Finger("up", 0, 440, 960);
    Finger("up", 1, 840, 960);
    EXPECT_LT(Size(), 231.26f * 0.9f);
    EXPECT_TRUE(Camera()["zoomed"].get<bool>());
    Press("CameraMovement.ZoomOutCamera");
    EXPECT_FLOAT_EQ(Size(), 640.16f);
}

TEST_F(CameraSim, CameraCommandKeepsThePanBoundsAndOpensFarTilesToTaps) {
    const Json start = Camera();
    const Json far = Ok({{"cmd", "camera"}, {"center", {1e5, 1e5}}, {"zoom", "close"}});
    EXPECT_LT(far["center"][0].get<double>(), 1e5) << "held inside the pan bounds";
    EXPECT_EQ(Ok({{"cmd", "camera"}, {"center", far["center"]}})["center"], far["center"]);
    const Json corner = far["tiles"][1];  // the top-right tile now on screen
    EXPECT_GT(corner[0].get<int>(), start["tiles"][1][0].get<int>());
    EXPECT_TRUE(Ok({{"cmd", "tap"}, {"tile", corner}})["ok"].get<bool>());
    Ok({{"cmd", "camera"}, {"center", start["center"]}});
    const Json refused = Send(Json{{"cmd", "tap"}, {"tile", corner}}.dump());
    EXPECT_FALSE(refused["ok"].get<bool>());
    EXPECT_NE(refused["error"].get<std::string>().find("pan or zoom first"), std::string::npos);
    EXPECT_FALSE(Send(R"({"cmd":"camera","zoom":"near"})")["ok"].get<bool>());
}

// World x = 0 is the left border of tile 1: the frame and the building land there, and the
// build cost shows red once the money does not cover the frames laid.
TEST_F(CameraSim, WorldPointOnATileBorderTapsTheTileToItsRightAndCostTurnsRed) {
    Press("GUI.BuildMode");
    Press("BuildGUI.ChooseBuilding.0");
    Ok({{"cmd", "frames"}, {"n", 20}});
    Ok({{"cmd", "tap"}, {"world", {0.0, 0.0}}});
    EXPECT_EQ(Ok({{"cmd", "text"}, {"id", "BuildingSystem.buildCostText"}})["color"], "#ffffffff");
    Press("BuildingSystem.PlaceBuilding");
    Ok({{"cmd", "frames"}, {"n", 40}});
    const Json buildings = Ok({{"cmd", "state"}})["buildings"];
    ASSERT_EQ(buildings.size(), 1u);
    EXPECT_EQ(buildings[0]["x"], 1);
    EXPECT_EQ(buildings[0]["y"], 1);

    Ok({{"cmd", "set"}, {"field", "money"}, {"value", 1}});  // one more turbine, not two
    Press("GUI.BuildMode");
    Press("BuildGUI.ChooseBuilding.0");
    Ok({{"cmd", "frames"}, {"n", 20}});
    Ok({{"cmd", "tap"}, {"world", {32.0, 0.0}}});
    Ok({{"cmd", "tap"}, {"world", {32.0, 32.0}}});
    EXPECT_EQ(Ok({{"cmd", "text"}, {"id", "BuildingSystem.buildCostText"}})["color"], "#ff0000ff");
    bool listed = false;
    const Json ui = Ok({{"cmd", "ui"}});
    for (const Json& c : ui["controls"]) {
        if (c["id"] == "BuildingSystem.buildCostText") listed = c["color"] == "#ff0000ff";
    }
    EXPECT_TRUE(listed) << "ui lists the colour too";
}
