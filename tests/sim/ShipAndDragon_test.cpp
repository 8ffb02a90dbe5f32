// The ship on the sea routes and the dragon's panel, watched through the sim as a player would.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "SimFixture.h"
#include "game/map/MapData.h"

namespace {

using simkit::Json;

// Starts from SimFixture's in-memory game, already past the preload scene; the tests move time
// only through Advance.
class ShipAndDragon : public simkit::SimFixture {
protected:
    Json State() { return Ok({{"cmd", "state"}}); }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
};

// Each crossing's neighbours from the shipped map.
std::map<int32_t, std::set<int32_t>> Routes(const game::MapData& map) {
    std::map<int32_t, std::set<int32_t>> routes;
    for (const game::MapRoad& r : map.roads()) {
        // A road is listed once but can be sailed both ways, so it is entered under both ends. The
        // sets absorb roads that are listed twice.
        routes[r.cross1_id].insert(r.cross2_id);
        routes[r.cross2_id].insert(r.cross1_id);
    }
    return routes;
}

}  // namespace

// Sampled once a second: the ship rests at least 3 s at each crossing, so no leg is missed.
TEST_F(ShipAndDragon, TheShipSailsOnlyTheRoutesRestsAndVisitsEveryCrossing) {
    std::string error;
    // The map is read again from the assets, so the ship's moves are checked against the data and
    // not against the sim's own report.
    const auto map = game::MapData::Load(VOLTMERE_ASSETS_DIR "/map/voltmere.json", error);
    ASSERT_TRUE(map) << error;
    const auto routes = Routes(*map);
    std::map<int32_t, engine::Vec2> where;
    for (const game::MapCrossroad& c : map->crossroads()) where[c.cross_id] = c.position;

    Json last = State();
    std::set<int32_t> visited{last["ship"]["previousPoint"].get<int32_t>()};
    double lastTime = last["time"].get<double>();
    bool wasResting = false;
    int legs = 0, restsChecked = 0, turnsChecked = 0;
    for (int second = 0; second < 2400; ++second) {
        Advance(1);
        const Json now = State();
        const Json& ship = now["ship"];
        const double time = now["time"].get<double>();
        const int32_t current = ship["currentPoint"].get<int32_t>();
        const int32_t previous = ship["previousPoint"].get<int32_t>();
        const int32_t lastCurrent = last["ship"]["currentPoint"].get<int32_t>();
        // A new currentPoint means that the ship reached its target and chose the next one, so the
        // old target must now be previousPoint.
        if (current != lastCurrent) {
            ++legs;
            const int32_t cameFrom = last["ship"]["previousPoint"].get<int32_t>();
            ASSERT_EQ(previous, lastCurrent) << "at " << time;
            ASSERT_TRUE(routes.at(previous).count(current)) << previous << " -> " << current << " is no route";
            // At a dead end the only neighbour is the one it came from, so turning back is allowed
            // there and nowhere else.
            if (routes.at(previous).size() > 1) {
                EXPECT_NE(current, cameFrom) << "went back at " << previous;
            }
            visited.insert(previous);
            const double waitUntil = ship["waitUntil"].get<double>();
            if (ship["shouldWait"].get<bool>()) {
                // The arrival lies somewhere between the two samples, so the minimum is measured
                // from the earlier one and the maximum from the later. With samples at 10 and 11
                // s, an arrival at 10.4 and a rest of 3 s, waitUntil is 13.4: 3.4 s after the
                // first but only 2.4 s after the second. The 1e-3 absorbs rounding.
                EXPECT_GE(waitUntil - lastTime, 3.0 - 1e-3) << "rest at " << previous;
                EXPECT_LE(waitUntil - time, 5.0 + 1e-3) << "rest at " << previous;
                ++restsChecked;
            }
        }
        const bool resting = ship["shouldWait"].get<bool>();
        // Facing is checked on the first sample after a rest, when the ship has set off for
        // currentPoint. A target to the right wants scaleX -1, one to the left 1; legs within 10
        // units of vertical are skipped.
        if (wasResting && !resting) {
            const float dx = where.at(current).x - ship["position"][0].get<float>();
            if (dx > 10 || dx < -10) {
                EXPECT_EQ(ship["scaleX"].get<float>(), dx > 0 ? -1.f : 1.f) << "facing towards " << current;
                ++turnsChecked;
            }
        }
        wasResting = resting;
        lastTime = time;
        last = now;
    }
    // The checks above sit inside conditions and would pass silently if these never held. The
    // totals prove that they ran often enough to mean something.
    EXPECT_GT(legs, 30);
    EXPECT_GT(restsChecked, 20);
    EXPECT_GT(turnsChecked, 10);
    EXPECT_EQ(visited.size(), map->crossroads().size()) << "not every crossing was visited";
}

TEST_F(ShipAndDragon, TwoTapsWithinASecondHideThePanelThreeSecondsAfterTheFirst) {
    std::string error;
    const auto map = game::MapData::Load(VOLTMERE_ASSETS_DIR "/map/voltmere.json", error);
    ASSERT_TRUE(map) << error;
    const game::Tile dragon = map->dragon();
    // Tiles count from 1 and are 32 units wide, so the centre of tile n is 32n - 16; tile 3 gives
    // 80. Centring the camera there brings the dragon on screen for the tap.
    Ok({{"cmd", "camera"}, {"center", {32 * dragon.x - 16, 32 * dragon.y - 16}}});
    EXPECT_FALSE(State()["noOfferPanelOpen"].get<bool>());
    Ok({{"cmd", "tap"}, {"tile", {dragon.x, dragon.y}}});
    const double first = State()["time"].get<double>();
    EXPECT_TRUE(State()["noOfferPanelOpen"].get<bool>());
    Advance(0.5);
    Ok({{"cmd", "tap"}, {"tile", {dragon.x, dragon.y}}});
    // Advances to an absolute moment, 2.9 s after the first tap, whatever time the taps took. The
    // panel is still up then and gone at 3.1 s; had the second tap at 0.5 s restarted the wait, it
    // would last until 3.5 s.
    Advance(first + 2.9 - State()["time"].get<double>());
    EXPECT_TRUE(Ok({{"cmd", "text"}, {"id", "Dragon.noNewOfferPanel"}})["visible"].get<bool>());
    Advance(0.2);
    EXPECT_FALSE(State()["noOfferPanelOpen"].get<bool>());
    EXPECT_FALSE(Ok({{"cmd", "text"}, {"id", "Dragon.noNewOfferPanel"}})["visible"].get<bool>());
}

TEST_F(ShipAndDragon, TheShipsLinkTriesTheAppThenOpensTheWebPageASecondLater) {
    const Json ship = State()["ship"];
    Ok({{"cmd", "camera"}, {"center", ship["position"]}});
    // The position is read again after the camera command, so the tap lands where the ship is now.
    const Json at = State()["ship"]["position"];
    Ok({{"cmd", "tap"}, {"world", at}});
    Json opened = State()["openedAddresses"];
    ASSERT_EQ(opened.size(), 1u) << opened.dump();
    EXPECT_EQ(opened[0].get<std::string>().rfind("social://", 0), 0u);
    // Just over the second that the game waits before opening the web page; the app address stays
    // first in the list.
    Advance(1.1);
    opened = State()["openedAddresses"];
    ASSERT_EQ(opened.size(), 2u) << opened.dump();
    EXPECT_EQ(opened[1].get<std::string>().rfind("https://", 0), 0u);
}
