// Placement and deletion: taps and hold-then-drag marking, the confirmation panels, the money
// tolerance, pacing over frames, the cancels and the camera switch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiRect.h"
#include "map/ConstructionFixture.h"

namespace game::testing {
namespace {

// Plays placement and deletion with simulated touches on a running engine. Taps and drags put
// tiles into framesDict, and a confirmation then starts a routine that works through those frames
// over several engine frames, changing buildingsPos and the money and finally leaving the mode.
// Because of that pacing, a test has to step enough frames after confirming before it reads the
// result. Marking by drag also switches the camera controller off, and several tests check that it
// comes back. The closing tests look at template names, loaded prices and the order kept by
// FramesDict.
constexpr int32_t kWindTurbine = 0;
constexpr int32_t kOffice1 = 1;  // price 50
constexpr int32_t kSmallGenerator = 13;

using Placement = ConstructionFixture;

TEST_F(Placement, ATapLaysAFrameAndASecondTapLiftsIt) {
    EnterBuildMode(kWindTurbine, 10);
    Sounds();
    Tap({3, 3});
    EXPECT_TRUE(system->framesDict.Contains({3, 3}));
    EXPECT_EQ(PanelTriggers(system->confirmBuildPanel, "Show"), 1);
    // The first frame of a marking sequence also triggers the HUD animation, together with the
    // confirmation panel.
    EXPECT_EQ(gui->hudCanvasAnim->TriggerCount("HideCButton"), 1);
    EXPECT_EQ(Count(Sounds(), Sound::Instance->placeFrameClip), 1);
    Tap({3, 3});
    EXPECT_FALSE(system->framesDict.Contains({3, 3}));
    EXPECT_EQ(system->framesDict.size(), 0u);
    Tap({4, 3});
    // Still the same marking sequence: the panel is not shown again.
    EXPECT_EQ(PanelTriggers(system->confirmBuildPanel, "Show"), 1);
}

TEST_F(Placement, TilesThatAreNotBuildableNeverTakeAFrame) {
    EnterBuildMode(kWindTurbine, 10);
    Sounds();
    // The block's columns run from 1 to 20, so 0 and 21 are its nearest neighbours on either side.
    Tap({0, 3});   // left of the buildable block
    Tap({21, 3});  // right of it
    EXPECT_EQ(system->framesDict.size(), 0u);
    EXPECT_EQ(Count(Sounds(), Sound::Instance->placeFrameClip), 0) << "a tap on nothing plays no sound";
    // The map spans -60 to 59, which makes -61 and 60 the first tiles beyond it.
    EXPECT_FALSE(system->FreeForPlacement({-61, 3})) << "off the map";
    EXPECT_FALSE(system->FreeForPlacement({60, 3})) << "off the map";
}

TEST_F(Placement, HoldingStillAThirdOfASecondThenDraggingOverTenTilesLaysTenFramesAndOneShow) {
    EnterBuildMode(kWindTurbine, 100);
    // The finger goes down on (1, 1) and then crosses (2, 1) … (11, 1).
    input().PointerDown(0, ScreenOf({1, 1}));
    Frames(18);  // the down frame and 17 still ones: 0.283 s, not held long enough yet
    EXPECT_LT(system->touchTimer, system->touchTimerTime);
    EXPECT_FALSE(system->actionIcon->activeSelf());
    // The 18th still frame brings the rest to 18/60 = 0.3 s, exactly the threshold, so the
    // comparison has to accept equality.
    Frames(1);
    EXPECT_FLOAT_EQ(system->touchTimerTime, 0.3f);
    EXPECT_GE(system->touchTimer, system->touchTimerTime) << "0.3 s of rest reach the threshold";
    EXPECT_TRUE(system->actionIcon->activeSelf());
    // Row 1, columns 2 to 11: ten tiles, with one engine frame for each move so that every tile is
    // seen under the finger.
    for (const Tile t : Row(1, 2, 11)) {
        input().PointerMove(0, ScreenOf(t));
        Frames(1);
        EXPECT_TRUE(system->BlockCamera());
        EXPECT_FALSE(controller->enabled()) << "the map stays still while marking";
    }
    input().PointerUp(0, ScreenOf({11, 1}));
    Frames(1);
    // Ten, not eleven: the gesture started on (1, 1), which gets no frame.
    EXPECT_EQ(system->framesDict.size(), 10u);
    EXPECT_FALSE(system->framesDict.Contains({1, 1})) << "the tile under the held finger is not crossed";
    EXPECT_EQ(PanelTriggers(system->confirmBuildPanel, "Show"), 1);
    EXPECT_FALSE(system->BlockCamera());
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(system->actionIcon->activeSelf());
}

TEST_F(Placement, AGestureThatBeginsOnAFrameOnlyErases) {
    EnterBuildMode(kWindTurbine, 100);
    // One frame to begin the gesture on and one lying in its path, so that keeping and erasing
    // show up in the same drag.
    Tap({2, 2});
    Tap({4, 2});
    // Begins on the frame of (2, 2): crossing the empty (3, 2) adds nothing, (4, 2) loses its frame.
    Drag({{2, 2}, {3, 2}, {4, 2}, {5, 2}});
    EXPECT_TRUE(system->framesDict.Contains({2, 2})) << "the held tile is not crossed";
    EXPECT_FALSE(system->framesDict.Contains({3, 2}));
    EXPECT_FALSE(system->framesDict.Contains({4, 2}));
    EXPECT_FALSE(system->framesDict.Contains({5, 2}));
}

TEST_F(Placement, ATouchThatBeginsOverTheInterfaceMarksNothing) {
    EnterBuildMode(kWindTurbine, 100);
    Tap({2, 2});
    ASSERT_TRUE(PanelShown(system->confirmBuildPanel));
    // Down on the confirmation panel, held, dragged onto the map.
    const engine::Rect panel = system->confirmBuildPanel->GetComponent<engine::UiRect>()->ScreenRect();
    // A point 20 units in from the panel's left edge and halfway down it.
    const engine::Vec2 onPanel{panel.x + 20, panel.y + panel.height / 2};
    input().PointerDown(0, onPanel);
    // Resting past the hold threshold rules out a short touch as the reason nothing is marked;
    // what remains is where the touch began.
    Hold();
    input().PointerMove(0, ScreenOf({6, 6}));
    Frames(1);
    input().PointerUp(0, ScreenOf({6, 6}));
    Frames(1);
    // Still just the frame from the tap on (2, 2); (6, 6) gained none.
    EXPECT_EQ(system->framesDict.size(), 1u);
}

// Money held when confirming, whether the buildings go up, and what is left; after a refusal
// moneyAfter equals money.
struct MoneyCase {
    double money;
    bool placed;
    double moneyAfter;
};

class PlacementMoney : public Placement, public ::testing::WithParamInterface<MoneyCase> {};

// Three offices at 50: 150 may be paid from 149.995 (within 0.01) but not from 149.98.
TEST_P(PlacementMoney, TheTotalMayExceedTheMoneyByAtMostOneHundredth) {
    const MoneyCase c = GetParam();
    EnterBuildMode(kOffice1, 100);
    for (const Tile t : Row(3, 1, 3)) Tap(t);
    // Set after the marking, because EnterBuildMode has already put the money at 100.
    stats->money = c.money;
    Frames(1);
    system->PlaceBuilding();
    // Three buildings fit in one pass, but the frames are taken away afterwards and build mode
    // ends only then, hence the spare frames.
    Frames(8);
    EXPECT_EQ(Placed(), c.placed ? 3u : 0u) << "money " << c.money;
    EXPECT_NEAR(stats->money, c.moneyAfter, 1e-9);
    EXPECT_EQ(gui->buildMode, !c.placed);
    EXPECT_EQ(system->framesDict.size(), c.placed ? 0u : 3u) << "a refused confirmation keeps the frames";
    EXPECT_EQ(gui->messageLine->activeSelf(), !c.placed);
    if (!c.placed) {
        EXPECT_EQ(gui->messageText->text, "NOT ENOUGH MONEY!");
    }
}

// 149.995 is 0.005 short of 150 and passes, leaving the money at -0.005, so a balance just below
// zero is a legal state. 149.98 is 0.02 short and is refused with the money untouched.
INSTANTIATE_TEST_SUITE_P(Tolerance, PlacementMoney,
                         ::testing::Values(MoneyCase{149.995, true, -0.005}, MoneyCase{149.98, false, 149.98},
                                           MoneyCase{150, true, 0}));

TEST_F(Placement, TheCostLineShowsTheTotalAndTurnsRedWhenShort) {
    EnterBuildMode(kOffice1, 100);
    Tap({1, 4});
    Tap({2, 4});
    // A reference to the live text, so the later checks read what the third tap wrote.
    const engine::Text& cost = *system->buildCostText;
    EXPECT_EQ(cost.text, "BUILD COST: 100.00");
    // Two offices cost 2 × 50 = 100, exactly the money held; an equal total does not count as
    // short.
    EXPECT_EQ(cost.color, engine::kWhite);
    Tap({3, 4});
    EXPECT_EQ(cost.text, "BUILD COST: 150.00");
    EXPECT_EQ(cost.color, engine::kRed);
}

TEST_F(Placement, ConfirmingNinetyFramesPlacesThreeBuildingsPerFrame) {
    EnterBuildMode(kWindTurbine, 1000);
    // (1, 10) is where the finger rests and gets no frame. The loops add 90 tiles after it, four
    // full rows of 20 and 10 of the fifth, which makes 91 entries.
    std::vector<Tile> path{{1, 10}};
    for (int y = 1; y <= 9 && path.size() < 91; ++y) {
        for (int x = 1; x <= kColumns && path.size() < 91; ++x) path.push_back({x, y});
    }
    Drag(path);
    ASSERT_EQ(system->framesDict.size(), 90u);
    Press("BuildingSystem.PlaceBuilding");  // the routine's first pass runs at once
    // Entry 0 is the count straight after the press, before the loop steps any frame.
    std::vector<size_t> placedPerFrame{Placed()};
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        placedPerFrame.push_back(Placed());
    }
    for (size_t i = 0; i < placedPerFrame.size(); ++i) {
        // Entry 0 must be 3 and entry 29 must be 90, so the last building goes up on the 29th
        // frame after the press.
        EXPECT_EQ(placedPerFrame[i], 3 * (i + 1)) << "after pass frame " << i;
    }
    EXPECT_TRUE(gui->buildMode) << "the frames are still being taken away";
    // Taking the 90 frames away is spread over engine frames as well, and build mode lasts until
    // that is done.
    Frames(31);
    EXPECT_FALSE(gui->buildMode);
    EXPECT_EQ(system->framesDict.size(), 0u);
    EXPECT_EQ(engine.Find("PlacementFrame(Clone)"), nullptr);
    // A wind turbine costs 1: 1000 - 90 = 910.
    EXPECT_DOUBLE_EQ(stats->money, 910);
    EXPECT_TRUE(system->firstFrame);
    EXPECT_EQ(PanelTriggers(system->confirmBuildPanel, "Hide"), 1);
}

TEST_F(Placement, ANewBuildingPopsInFromASmallSizeAndSettlesAtItsOwn) {
    EnterBuildMode(kOffice1, 100);
    Tap({1, 4});
    Press("BuildingSystem.PlaceBuilding");
    // The first pass has already built the office, so it can be looked up without stepping a
    // frame, while it is still small.
    const engine::GameObject* office = engine.Find("Office1_Tile(Clone)");
    ASSERT_NE(office, nullptr);
    EXPECT_LT(office->transform().localScale().x, 0.5f);
    Seconds(0.1);
    EXPECT_GT(office->transform().localScale().x, 0.5f);
    Seconds(0.5);
    // Compared exactly: the animation has to end on the full scale, not merely come close to it.
    EXPECT_EQ(office->transform().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(Placement, MarkingIsIgnoredWhileARoutineWorksThroughTheFrames) {
    EnterBuildMode(kWindTurbine, 1000);
    std::vector<Tile> path{{1, 10}};
    // Three rows of 20 give 60 frames, which take 20 passes at three per pass, long enough for
    // both taps to arrive while placing is under way.
    for (const Tile t : Row(1, 1, 20)) path.push_back(t);
    for (const Tile t : Row(2, 1, 20)) path.push_back(t);
    for (const Tile t : Row(3, 1, 20)) path.push_back(t);
    Drag(path);
    ASSERT_EQ(system->framesDict.size(), 60u);
    system->PlaceBuilding();
    // Both directions are tried: (5, 6) is bare and would gain a frame, (1, 1) is marked and would
    // lose one.
    Tap({5, 6});  // lands while the routine is still placing
    Tap({1, 1});  // a framed tile: no erasing either
    Frames(60);
    // All 60 stand, so the tap on (1, 1) cost no building.
    EXPECT_EQ(Placed(), 60u);
    EXPECT_FALSE(system->framesDict.Contains({5, 6}));
    EXPECT_EQ(system->framesDict.size(), 0u);
    EXPECT_FALSE(gui->buildMode);
}

TEST_F(Placement, LeftoverDeletionFramesNeverStackABuildingOnAnother) {
    EnterBuildMode(kWindTurbine, 1000);
    Tap({2, 5});
    system->PlaceBuilding();
    Frames(3);
    ASSERT_EQ(Placed(), 1u);
    // Delete mode, a frame on the building, left through the HUD's own button: the frame stays.
    gui->DeleteMode();
    Tap({2, 5});
    ASSERT_TRUE(system->framesDict.Contains({2, 5}));
    gui->DeleteMode();
    Seconds(1);  // the menu takes a new choice a second after the last
    EnterBuildMode(kSmallGenerator, 5000);
    // The one frame laid and never used up is the deletion frame on (2, 5), where the turbine
    // already stands. Placing has to check the tile again here and must not trust that a frame
    // means a free tile.
    system->PlaceBuilding();
    Frames(3);
    EXPECT_EQ(Placed(), 1u);
    EXPECT_EQ(system->buildingsPos.Get({2, 5})->buildingType, kWindTurbine);
    EXPECT_DOUBLE_EQ(stats->money, 5000) << "nothing built, nothing paid";
}

TEST_F(Placement, DeleteModeFramesOnlyBuildingsAndRemovesThemWithoutRefund) {
    EnterBuildMode(kOffice1, 100);
    Tap({1, 2});
    Tap({2, 2});
    system->PlaceBuilding();
    Frames(4);
    ASSERT_EQ(Placed(), 2u);
    // Two offices at 50 use up the 100, so any refund on deletion would show as money above 0.
    ASSERT_DOUBLE_EQ(stats->money, 0);

    gui->DeleteMode();
    Tap({3, 2});  // empty
    EXPECT_EQ(system->framesDict.size(), 0u);
    Tap({1, 2});
    EXPECT_EQ(system->framesDict.size(), 1u);
    EXPECT_EQ(PanelTriggers(system->confirmDeletePanel, "Show"), 1);
    Press("BuildingSystem.DeleteBuildings");
    Frames(4);
    EXPECT_EQ(Placed(), 1u);
    // The deleted tile has no entry any more, while the unmarked neighbour keeps its own.
    EXPECT_EQ(system->buildingsPos.Get({1, 2}), nullptr);
    EXPECT_NE(system->buildingsPos.Get({2, 2}), nullptr);
    EXPECT_DOUBLE_EQ(stats->money, 0);
    EXPECT_FALSE(gui->deleteMode);
    EXPECT_EQ(engine.Find("DeletionFrame(Clone)"), nullptr);
    // The tile can be built on again once the routine has finished.
    EXPECT_TRUE(system->FreeForPlacement({1, 2}));
}

TEST_F(Placement, ADeleteDragFramesEveryBuildingItCrosses) {
    EnterBuildMode(kWindTurbine, 100);
    for (const Tile t : Row(6, 2, 4)) Tap(t);
    system->PlaceBuilding();
    Frames(8);
    ASSERT_EQ(Placed(), 3u);
    gui->DeleteMode();
    // Beginning on the empty (1, 6) keeps the three buildings among the tiles crossed, instead of
    // one lying under the resting finger.
    Drag({{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}});  // (1, 6) and (5, 6) are empty
    EXPECT_EQ(system->framesDict.size(), 3u);
    EXPECT_FALSE(system->framesDict.Contains({5, 6}));
    EXPECT_TRUE(controller->enabled());
}

// A delete drag that begins on a control is still a drag (delete mode never asks about the
// interface), but its end is not seen as the touch's own: the camera must come back anyway.
TEST_F(Placement, ADeleteDragFromAControlLeavesTheCameraFree) {
    EnterBuildMode(kWindTurbine, 100);
    Tap({3, 8});
    system->PlaceBuilding();
    Frames(4);
    gui->DeleteMode();
    Frames(1);
    const engine::Rect exit = gui->exitDeleteModeButton->GetComponent<engine::UiRect>()->ScreenRect();
    // The centre of the exit button; the finger leaves it while still down, so the button gets no
    // tap.
    input().PointerDown(0, {exit.x + exit.width / 2, exit.y + exit.height / 2});
    Hold();
    input().PointerMove(0, ScreenOf({3, 8}));
    Frames(1);
    EXPECT_TRUE(system->framesDict.Contains({3, 8}));
    // The drag has taken the camera, which gives the release below something to restore.
    EXPECT_FALSE(controller->enabled());
    input().PointerUp(0, ScreenOf({3, 8}));
    Frames(1);
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(system->BlockCamera());
}

TEST_F(Placement, CancellingBuildModeTakesTheFramesAwayAndFreesTheCamera) {
    EnterBuildMode(kWindTurbine, 100);
    input().PointerDown(0, ScreenOf({1, 7}));
    Hold();
    for (const Tile t : Row(7, 2, 6)) {
        input().PointerMove(0, ScreenOf(t));
        Frames(1);
    }
    // Makes sure the drag really holds the camera, otherwise the check after cancelling would
    // prove nothing.
    ASSERT_FALSE(controller->enabled());
    Press("BuildingSystem.CancelBuilding");  // the finger is still down
    // Five frames were laid, on (2, 7) to (6, 7), and they must be gone within six engine frames.
    // No touch end arrives in this time, so the cancel itself has to release the camera.
    Frames(6);
    EXPECT_EQ(system->framesDict.size(), 0u);
    EXPECT_EQ(engine.Find("PlacementFrame(Clone)"), nullptr);
    EXPECT_FALSE(system->BlockCamera());
    EXPECT_FALSE(gui->buildMode);
    EXPECT_EQ(Placed(), 0u);
    // Marking costs nothing; money is taken only when buildings are placed.
    EXPECT_DOUBLE_EQ(stats->money, 100);
}

TEST_F(Placement, ADestroyedBuildingsTileTakesAFrameAgain) {
    EnterBuildMode(kWindTurbine, 100);
    Tap({4, 4});
    system->PlaceBuilding();
    Frames(3);
    Building* b = system->buildingsPos.Get({4, 4});
    ASSERT_NE(b, nullptr);
    engine.Destroy(b->gameObject());  // as an explosion does, leaving the table alone
    Frames(1);
    // The table was not told of the loss, so a tile counts as free by whether its building still
    // lives, not by whether an entry was removed.
    EXPECT_TRUE(system->FreeForPlacement({4, 4}));
}

// Names are matched whole: "FusionReactor_Tile 1" gives 18, but without its " 1" it is unknown. An
// unknown or empty name gives -1, and goType takes the same value as the result, -1 included.
TEST_F(Placement, TemplateNamesUpToTwentySixAreKnown) {
    const std::pair<const char*, int32_t> cases[] = {
        {"WindPlant_Tile", 0},    {"FusionReactor_Tile 1", 18}, {"FusionReactor_Tile", -1},
        {"ArcReactor_Tile", 26},  {"Generator5_Tile", -1},      {"", -1},
    };
    for (const auto& [name, number] : cases) {
        EXPECT_EQ(system->AssignStringtoGO(name), number) << name;
        EXPECT_EQ(system->goType, number) << name;
    }
}

TEST_F(Placement, ANewGameHasItsLayoutLoaded) {
    EXPECT_TRUE(BuildingSystem::BUILDINGS_SYSTEM_LOADED.get());
    // One price per building number, 0 to 33. The costs worked out in the tests above rest on the
    // two prices checked next.
    EXPECT_EQ(system->buildingsPrices.size(), 34u);
    EXPECT_DOUBLE_EQ(system->buildingsPrices[kOffice1], 50);
    EXPECT_DOUBLE_EQ(system->buildingsPrices[kSmallGenerator], 1000);
}

TEST(FramesDict, KeepsTheOrderFramesWereLaidInWhenOneIsLifted) {
    engine::Engine engine;
    FramesDict frames;
    // Two of the tiles are opposite corners of the map, where an error in turning a tile into an
    // index would show.
    const Tile tiles[] = {{5, 5}, {-60, 59}, {1, 1}, {59, -60}};
    for (const Tile t : tiles) frames.Add(t, engine.CreateObject("Frame"));
    // A tile off the map is ignored, so five calls to Add leave four entries.
    frames.Add({61, 0}, engine.CreateObject("Off the map"));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(frames.Remove({-60, 59}));
    EXPECT_FALSE(frames.Remove({-60, 59})) << "gone already";
    // The entries behind the lifted one close up and keep their order; moving the last entry into
    // the gap would give a different one.
    const std::vector<Tile> expected{{5, 5}, {1, 1}, {59, -60}};
    std::vector<Tile> order;
    for (const auto& e : frames.entries()) order.push_back(e.tile);
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(frames.Contains({59, -60}));
    // (59, -60) moved from fourth place to third when (-60, 59) was lifted, so a lookup that still
    // held the old place would fail here.
    EXPECT_TRUE(frames.Remove({59, -60})) << "its place followed the lifted one";
}

}  // namespace
}  // namespace game::testing
