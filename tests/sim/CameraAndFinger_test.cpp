// The map camera as a player reaches it through the sim: the zoom buttons and keys, the
// camera command's pan bounds, raw fingers pinching, exact world-point taps and text colours.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "SimFixture.h"

namespace {

using simkit::Json;

class CameraSim : public simkit::SimFixture {
protected:
    Json Camera() { return Ok({{"cmd", "camera"}}); }
    float Size() { return Camera()["size"].get<float>(); }
    void Press(const std::string& id) { Ok({{"cmd", "press"}, {"id", id}}); }
    bool Interactable(const std::string& id) {
        const Json ui = Ok({{"cmd", "ui"}});
        for (const Json& c : ui["controls"]) {
            if (c["id"] == id) return c["interactable"].get<bool>();
        }
        ADD_FAILURE() << id << " is not listed";
        return false;
    }
    void Finger(const char* phase, int finger, float x, float y) {
        Ok({{"cmd", "finger"}, {"phase", phase}, {"finger", finger}, {"screen", {x, y}}});
    }
    // Finger 0 rests at x 440 while finger 1 goes from `fromX` to `toX` on the same line.
    void Pinch(float fromX, float toX) {
        Finger("down", 0, 440, 960);
        Finger("down", 1, fromX, 960);
        Finger("move", 1, toX, 960);
        Finger("stay", 1, toX, 960);
        Finger("up", 0, 440, 960);
        Finger("up", 1, toX, 960);
    }
};

}  // namespace

// From any size a pinch leaves, "+" goes to the next fixed level nearer and "−" to the next one
// farther, by button and by key alike; with no level that way the control is shown disabled.
TEST_F(CameraSim, ZoomControlsStepToTheNextLevelFromAnySizeOrShowThatTheyCannot) {
    constexpr float kClose = 231.26f, kFar = 640.16f;
    struct Case {
        float from, in, out;  // the size before, after "+" and after "−"; 0: that control cannot act
    };
    const Case cases[] = {{400, kClose, kFar}, {kClose, 0, kFar}, {kFar, kClose, 0}, {200, 0, kClose}, {700, kFar, 0}};
    for (const Case& c : cases) {
        for (const bool byKey : {false, true}) {
            for (const auto& [id, key, want] : {std::tuple{"CameraMovement.ZoomInCamera", "+", c.in},
                                                 std::tuple{"CameraMovement.ZoomOutCamera", "-", c.out}}) {
                const std::string label = std::string(byKey ? "key " : "") + id + " from " + std::to_string(c.from);
                Ok({{"cmd", "camera"}, {"zoom", c.from}});  // as a pinch leaves it
                EXPECT_EQ(Interactable(id), want != 0) << label;
                if (byKey) {
                    Ok({{"cmd", "key"}, {"key", key}});
                } else {
                    EXPECT_EQ(Send(Json{{"cmd", "press"}, {"id", id}}.dump())["ok"].get<bool>(), want != 0) << label;
                }
                EXPECT_FLOAT_EQ(Size(), want != 0 ? want : c.from) << label;
                EXPECT_EQ(Camera()["zoomed"].get<bool>(), Size() <= kClose) << label << ": zoomed in as far as the buttons go";
            }
        }
    }
}

// The close level is where a game starts: fingers closing leave a middle size, and "+" then
// goes back to close; fingers spreading zoom in past it, and "−" comes back to it.
TEST_F(CameraSim, AfterAPinchEitherZoomButtonActs) {
    EXPECT_FLOAT_EQ(Size(), 231.26f);
    EXPECT_TRUE(Camera()["zoomed"].get<bool>());
    Pinch(840, 640);  // fingers closing: half as far apart
    EXPECT_GT(Size(), 231.26f * 1.5f);
    EXPECT_LT(Size(), 640.16f) << "a middle size";
    EXPECT_FALSE(Camera()["zoomed"].get<bool>());
    Press("CameraMovement.ZoomInCamera");
    EXPECT_FLOAT_EQ(Size(), 231.26f) << "\"+\" after a pinch goes to the close level";
    EXPECT_TRUE(Camera()["zoomed"].get<bool>());

    Pinch(640, 840);  // spreading: twice as far apart
    EXPECT_LT(Size(), 231.26f * 0.9f) << "spreading fingers zoom in";
    EXPECT_TRUE(Camera()["zoomed"].get<bool>());
    Press("CameraMovement.ZoomOutCamera");
    EXPECT_FLOAT_EQ(Size(), 231.26f) << "\"−\" steps out to the close level first";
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
