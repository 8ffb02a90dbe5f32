// Building and removing through the sim protocol: the build menu, taps and drags on the island,
// the confirmation panels, a wind turbine's life, selling and renewal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimFixture.h"
#include "app/boot/GameHost.h"
#include "app/sim/SimSession.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/map/BuildingSystem.h"
#include "game/map/CameraMovement.h"
#include "game/map/GameData.h"
#include "game/map/Grid.h"

namespace {

using Json = nlohmann::json;
using game::Tile;

// Plays building and removal from the menu to the finished state: choose a kind, lay frames on
// tiles by tap or drag, confirm, and let the placement routine turn the frames into buildings over
// several frames. Input goes in as sim commands and results come mostly from the state and map
// answers; the laid frames, the panel's animator and the camera are read from the live game
// objects. Money is set before confirming, and the tests ask for reachable tiles only after
// Choose, when the build list has slid off the island.
constexpr int kWindTurbine = 0;

class PlacementSim : public simkit::SimFixture {
protected:
    Json State() { return Send(R"({"cmd":"state"})"); }
    void SetMoney(double money) { Ok({{"cmd", "set"}, {"field", "money"}, {"value", money}}); }
    void Frames(int n) { Ok({{"cmd", "frames"}, {"n", n}}); }
    // Leaves the game in build mode with the kind chosen. It presses the bar's build button, so
    // the bar must be showing when it is called.
    void Choose(int kind) {
        Ok({{"cmd", "press"}, {"id", "GUI.BuildMode"}});
        Ok({{"cmd", "press"}, {"id", "BuildGUI.ChooseBuilding." + std::to_string(kind)}});
        Frames(20);  // the list slides away
    }
    static Json TileJson(Tile t) { return Json::array({t.x, t.y}); }
    void Tap(Tile t) { Ok({{"cmd", "tap"}, {"tile", TileJson(t)}}); }
    // The first tile is where the finger is held and gets no frame, so laying n frames takes n + 1
    // tiles.
    void Drag(const std::vector<Tile>& tiles) {
        Json list = Json::array();
        for (const Tile t : tiles) list.push_back(TileJson(t));
        Ok({{"cmd", "drag"}, {"tiles", list}});
    }

    game::BuildingSystem& system() { return *game::BuildingSystem::Instance; }
    size_t FreeCount() { return Send(R"({"cmd":"map"})")["free"].size(); }
};

// Once the list has slid away its cards are neither listed nor pressable, and a tap where they
// stood lays a frame on the island, as a click there does in the window.
TEST_F(PlacementSim, AClosedBuildMenuTakesNoTouchAndIsNotListed) {
    Ok({{"cmd", "press"}, {"id", "GUI.BuildMode"}});
    Ok({{"cmd", "press"}, {"id", "BuildGUI.ChooseBuilding.0"}});
    Ok({{"cmd", "advance"}, {"seconds", 1.1}});
    const Json ui = Send(R"({"cmd":"ui"})");
    for (const Json& c : ui["controls"]) {
        // rfind at position 0 finds the prefix only at the start, so npos means that the id is not
        // one of the menu's.
        EXPECT_EQ(c["id"].get<std::string>().rfind("BuildGUI.", 0), std::string::npos) << c.dump();
    }
    EXPECT_FALSE(Send(R"({"cmd":"press","id":"BuildGUI.ChooseBuilding.1"})")["ok"].get<bool>());
    Tap({-1, -4});
    EXPECT_TRUE(system().framesDict.Contains({-1, -4}));
    EXPECT_EQ(system().framesDict.size(), 1u);
}

TEST_F(PlacementSim, AWindTurbineIsBoughtRunsFiveSecondsIsSoldFromAndRenewedByATap) {
    SetMoney(10);  // a new game starts with no money
    Choose(kWindTurbine);
    ASSERT_TRUE(State()["buildMode"].get<bool>());
    const std::vector<Tile> tiles = ReachableFreeTiles(1);
    ASSERT_EQ(tiles.size(), 1u);
    const Tile at = tiles[0];
    Tap(at);
    Ok({{"cmd", "press"}, {"id", "BuildingSystem.PlaceBuilding"}});
    Frames(3);
    Json s = State();
    EXPECT_FALSE(s["buildMode"].get<bool>());
    // The turbine costs 1: 10 - 1 = 9.
    EXPECT_DOUBLE_EQ(s["money"].get<double>(), 9);
    ASSERT_EQ(s["buildings"].size(), 1u);
    EXPECT_EQ(s["buildings"][0]["buildingType"], kWindTurbine);
    EXPECT_EQ(s["buildings"][0]["x"], at.x);
    EXPECT_EQ(s["buildings"][0]["y"], at.y);

    Ok(Json{{"cmd", "advance"}, {"seconds", 10}});
    s = State();
    // 0.5 a second, raised by the default bonuses to 1.5, for five seconds; then it stops.
    EXPECT_DOUBLE_EQ(s["staticPower"].get<double>(), 7.5);
    EXPECT_DOUBLE_EQ(s["tempPower"].get<double>(), 7.5) << "no office sells it";
    // At most zero rather than equal to it, since the last step can carry the lifetime below zero.
    EXPECT_LE(s["buildings"][0]["lifetime"].get<double>(), 0);

    Ok({{"cmd", "press"}, {"id", "GUI.SellPower"}});
    s = State();
    // Power sells one for one here: 9 + 7.5 = 16.5, and the sale empties tempPower.
    EXPECT_DOUBLE_EQ(s["money"].get<double>(), 16.5);
    EXPECT_DOUBLE_EQ(s["tempPower"].get<double>(), 0);

    // A tap on a turbine that has run out renews it in place: 16.5 - 1 = 15.5, and the lifetime is
    // back at its full 5 seconds.
    Tap(at);
    s = State();
    EXPECT_DOUBLE_EQ(s["money"].get<double>(), 15.5) << "the renewal costs the kind's price";
    EXPECT_DOUBLE_EQ(s["buildings"][0]["lifetime"].get<double>(), 5);
}

TEST_F(PlacementSim, DraggingOverTenFreeTilesLaysTenFramesAndShowsThePanelOnce) {
    SetMoney(100);
    Choose(kWindTurbine);
    const std::vector<Tile> tiles = ReachableFreeTiles(11);
    ASSERT_EQ(tiles.size(), 11u);
    // Counted before the drag, so that the difference is the framed tiles alone.
    const size_t freeBefore = FreeCount();
    Drag(tiles);  // held on the first, then across the other ten
    EXPECT_EQ(system().framesDict.size(), 10u);
    EXPECT_EQ(FreeCount(), freeBefore - 10) << "a framed tile takes no second frame";
    // The trigger fires once for the whole drag, not once for each of the ten frames.
    EXPECT_EQ(system().confirmBuildPanel->GetComponent<engine::Animator>()->TriggerCount("Show"), 1);
    const Json panel = Send(R"({"cmd":"text","id":"BuildingSystem.buildCostText"})");
    EXPECT_EQ(panel["text"], "BUILD COST: 10.00");
    EXPECT_TRUE(panel["visible"].get<bool>());
}

TEST_F(PlacementSim, ConfirmingNinetyFramesBuildsThreePerFrameAndMarkingWaits) {
    SetMoney(1000);
    // The starting ground has 47 tiles: open the other islands, look from afar and pan between drags.
    game::GameData::data->unlockedAreas.assign(9, 1);
    // Ninety frames do not fit in one view even when zoomed out, so the loop below drags once per
    // camera position until enough are laid.
    engine::Camera& cam = *engine::Camera::main();
    cam.gameObject().GetComponent<game::CameraMovement>()->ZoomOutCamera();
    Choose(kWindTurbine);
    // Each pan is measured from this position, so the offsets do not add up from one round to the
    // next.
    const engine::Vec3 start = cam.transform().position();
    for (const engine::Vec2 pan : {engine::Vec2{0, 0}, {640, 0}, {-640, 0}, {0, 640}, {0, -640}}) {
        // Taken from the frames really laid, so what one view could not supply is asked for in the
        // next: with 60 laid, 30 are missing and 31 tiles are requested.
        const size_t missing = 90 - system().framesDict.size();
        if (missing == 0) break;
        cam.transform().SetPosition({start.x + pan.x, start.y + pan.y, start.z});
        const std::vector<Tile> tiles = ReachableFreeTiles(missing + 1);  // the held tile takes no frame
        // A single tile would only be the held one and lay nothing.
        if (tiles.size() >= 2) Drag(tiles);
    }
    ASSERT_EQ(system().framesDict.size(), 90u);
    // Picked before confirming, so that it is known to be free and within reach when it is tapped
    // during the routine.
    const std::vector<Tile> spares = ReachableFreeTiles(1);
    ASSERT_EQ(spares.size(), 1u);
    const Tile spare = spares[0];

    Ok({{"cmd", "press"}, {"id", "BuildingSystem.PlaceBuilding"}});
    // Three buildings per pass: 3 at once, 6 after one frame, 12 after the tap's two frames, then
    // 26 more frames add 78 and reach 90. That is thirty passes in all.
    EXPECT_EQ(State()["buildings"].size(), 3u) << "the first pass runs at once";
    Frames(1);
    EXPECT_EQ(State()["buildings"].size(), 6u);
    Tap(spare);  // two frames while the routine works: ignored
    EXPECT_EQ(State()["buildings"].size(), 12u);
    Frames(26);
    EXPECT_EQ(State()["buildings"].size(), 90u) << "the placement pass takes thirty frames";
    // The routine is not over with the last building: the end of build mode and the removal of the
    // frames are checked only after these further frames.
    Frames(32);
    const Json s = State();
    EXPECT_FALSE(s["buildMode"].get<bool>());
    // Ninety turbines at 1 each: 1000 - 90 = 910.
    EXPECT_DOUBLE_EQ(s["money"].get<double>(), 910);
    EXPECT_EQ(system().framesDict.size(), 0u);
    const Json map = Send(R"({"cmd":"map"})");
    EXPECT_EQ(map["buildings"].size(), 90u);
    bool spareFree = false;
    for (const Json& t : map["free"]) spareFree = spareFree || (t[0] == spare.x && t[1] == spare.y);
    EXPECT_TRUE(spareFree) << "the tap during the routine laid no frame";
    // The frame objects must be gone from the scene too, not just from the dictionary.
    EXPECT_EQ(engine().Find("PlacementFrame(Clone)"), nullptr);
}

TEST_F(PlacementSim, OnlyTheStartingGroundIsUsableInANewGame) {
    const Json map = Send(R"({"cmd":"map"})");
    EXPECT_EQ(map["buildable"].size(), 47u) << "the tiles of locked areas wait for their area";
    // Nothing is built yet, so every buildable tile is also free.
    EXPECT_EQ(map["free"].size(), 47u);
    EXPECT_EQ(map["buildings"].size(), 0u);
}

TEST_F(PlacementSim, DeleteModeMarksOnlyBuildingsAndRemovesThemWithoutRefund) {
    // Pays for exactly two turbines, so any refund would show as money above 0 at the end.
    SetMoney(2);
    Choose(kWindTurbine);
    const std::vector<Tile> tiles = ReachableFreeTiles(3);
    ASSERT_EQ(tiles.size(), 3u);
    Tap(tiles[0]);
    Tap(tiles[1]);
    Ok({{"cmd", "press"}, {"id", "BuildingSystem.PlaceBuilding"}});
    Frames(5);
    ASSERT_EQ(State()["buildings"].size(), 2u);

    Ok({{"cmd", "press"}, {"id", "GUI.DeleteMode"}});
    // In delete mode an empty tile takes no frame, the reverse of build mode, where only free
    // tiles do.
    Tap(tiles[2]);  // nothing stands there
    EXPECT_EQ(system().framesDict.size(), 0u);
    Tap(tiles[0]);
    EXPECT_EQ(system().framesDict.size(), 1u);
    Ok({{"cmd", "press"}, {"id", "BuildingSystem.DeleteBuildings"}});
    Frames(5);
    const Json s = State();
    ASSERT_EQ(s["buildings"].size(), 1u);
    // The building left is the one that was not marked, so the removal went by tile and not by
    // order.
    EXPECT_EQ(s["buildings"][0]["x"], tiles[1].x);
    EXPECT_EQ(s["buildings"][0]["y"], tiles[1].y);
    EXPECT_DOUBLE_EQ(s["money"].get<double>(), 0) << "no money back";
    EXPECT_FALSE(s["deleteMode"].get<bool>());
}

// A player's touch through the raw finger, at a screen's own frame rate: how long it is held
// decides nothing but when a hold may start, and that is a matter of seconds, not frames.
class TouchAtFrameRate : public PlacementSim, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        app::GameOptions options = InMemory();
        options.step = engine::FixedStep{1, GetParam()};
        StartSession(options);
        Advance(0.1);  // through the preload scene
    }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    void ChooseTurbine() {
        Ok({{"cmd", "press"}, {"id", "GUI.BuildMode"}});
        Ok({{"cmd", "press"}, {"id", "BuildGUI.ChooseBuilding.0"}});
        Advance(1.1);  // the list slides away
    }
    void Finger(const char* phase, Tile t) { Ok({{"cmd", "finger"}, {"phase", phase}, {"tile", TileJson(t)}}); }
    // Down on `t` and still until `ms` milliseconds of frames have passed, counting the down frame.
    void Down(Tile t, int ms) {
        Finger("down", t);
        for (long frames = std::lround(ms * GetParam() / 1000.0); frames > 1; --frames) {
            Ok({{"cmd", "finger"}, {"phase", "stay"}});
        }
    }
    // Held for `ms` and lifted where it went down.
    void Press(Tile t, int ms) {
        Down(t, ms);
        Finger("up", t);
    }
    // Held for `ms`, then one move onto `to` and lifted there.
    void PressAndMove(Tile from, int ms, Tile to) {
        Down(from, ms);
        Finger("move", to);
        Finger("up", to);
    }
};

constexpr int kPressLengths[] = {20, 50, 83, 120, 160, 200, 300, 450, 600};

TEST_P(TouchAtFrameRate, ATouchOfAnyLengthThatMarksNothingByDraggingIsATap) {
    SetMoney(100);
    ChooseTurbine();
    const std::vector<Tile> tiles = ReachableFreeTiles(2);
    ASSERT_EQ(tiles.size(), 2u);
    for (const int ms : kPressLengths) {
        Press(tiles[0], ms);
        EXPECT_TRUE(system().framesDict.Contains(tiles[0])) << ms << " ms lays a frame";
        Press(tiles[0], ms);
        EXPECT_FALSE(system().framesDict.Contains(tiles[0])) << ms << " ms lifts it";
    }
    // Delete mode follows the same rule.
    Press(tiles[0], 120);
    Press(tiles[1], 120);
    Ok({{"cmd", "press"}, {"id", "BuildingSystem.PlaceBuilding"}});
    Advance(1);
    ASSERT_EQ(State()["buildings"].size(), 2u);
    Ok({{"cmd", "press"}, {"id", "GUI.DeleteMode"}});
    for (const int ms : kPressLengths) {
        Press(tiles[1], ms);
        EXPECT_TRUE(system().framesDict.Contains(tiles[1])) << ms << " ms lays a deletion frame";
        Press(tiles[1], ms);
        EXPECT_FALSE(system().framesDict.Contains(tiles[1])) << ms << " ms lifts it";
    }
}

// The hold starts after 0.3 s of a still finger at every frame rate: a finger that moves on
// sooner pans the map and, lifted a tile away, lays nothing; one that waited marks what it crosses.
TEST_P(TouchAtFrameRate, TheHoldStartsAfterAThirdOfASecondAndDragMarkingFollowsIt) {
    SetMoney(100);
    ChooseTurbine();
    std::vector<Tile> row;
    for (const Tile t : ReachableFreeTiles(47)) {
        if (row.empty() || (t.y == row[0].y && t.x == row.back().x + 1)) row.push_back(t);
        if (row.size() == 3) break;
        if (t.y != row[0].y) row = {t};
    }
    ASSERT_EQ(row.size(), 3u) << "three free tiles side by side";
    PressAndMove(row[0], 250, row[1]);
    EXPECT_EQ(system().framesDict.size(), 0u) << "too soon for a hold: a pan, not a tap";
    PressAndMove(row[0], 350, row[1]);
    EXPECT_TRUE(system().framesDict.Contains(row[1])) << "held: the crossed tile takes a frame";
    EXPECT_FALSE(system().framesDict.Contains(row[0])) << "the held tile is not crossed";
    EXPECT_FALSE(system().BlockCamera());
    Drag({row[0], row[1], row[2]});  // an adding gesture: the framed middle tile keeps its frame
    EXPECT_TRUE(system().framesDict.Contains(row[2])) << "the sim's drag holds past the threshold";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TouchAtFrameRate, ::testing::Values(30, 60, 120, 144),
                         [](const ::testing::TestParamInfo<int>& rate) { return std::to_string(rate.param) + "Hz"; });

}  // namespace
