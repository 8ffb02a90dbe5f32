// The next-crossroad query: neighbours in list order, the way back only from a dead end.
#include <gtest/gtest.h>

#include <vector>

#include "game/map/RoadNetwork.h"

using game::RoadSystem;

namespace {

// Crossroads 1 to 5 always exist, in ascending order and with X equal to the id, so a position
// tells which entry was returned. A road is written as its id followed by its two ends.
RoadSystem Network(std::vector<RoadSystem::Road> roads) {
    RoadSystem s;
    for (int32_t id = 1; id <= 5; ++id) s.crossroadList.push_back({id, {float(id), 0, 0}});
    s.roadList = std::move(roads);
    return s;
}

// Reduces the result to ids in their original order, so the comparison below checks order as well
// as content.
std::vector<int32_t> Ids(const std::vector<RoadSystem::Crossroad>& list) {
    std::vector<int32_t> ids;
    for (const auto& c : list) ids.push_back(c.cross_id);
    return ids;
}

}  // namespace

TEST(RoadNetwork, NextCrossroads) {
    struct Case {
        const char* name;
        std::vector<RoadSystem::Road> roads;
        int32_t at, previous;
        std::vector<int32_t> expected;
    };
    // In the three-way case the roads from 3 lead to 4, 1 and 5. The traveller came from 5, which
    // is left out, and the rest comes back as 1, 4: the order of crossroadList, not of the roads.
    // A crossroad without roads and an unknown id both give an empty list.
    const Case cases[] = {
        {"line: the middle goes on", {{1, 1, 2}, {2, 2, 3}}, 2, 1, {3}},
        {"line: a dead end turns back", {{1, 1, 2}, {2, 2, 3}}, 3, 2, {2}},
        {"a road stored backwards", {{1, 2, 1}, {2, 3, 2}}, 2, 1, {3}},
        {"three ways: the other two in list order", {{1, 4, 3}, {2, 3, 1}, {3, 5, 3}}, 3, 5, {1, 4}},
        {"two roads over one pair list it once", {{1, 1, 2}, {2, 2, 1}, {3, 2, 3}}, 2, 3, {1}},
        {"no roads", {{1, 1, 2}}, 4, 1, {}},
        {"an unknown crossroad", {{1, 1, 2}}, 9, 1, {}},
    };
    for (const Case& c : cases) {
        const RoadSystem s = Network(c.roads);
        EXPECT_EQ(Ids(s.PossibleNextCrossroads(c.at, c.previous)), c.expected) << c.name;
    }
}

TEST(RoadNetwork, CrossroadByIdFindsTheFirstOrNothing) {
    RoadSystem s = Network({});
    // A second entry with id 2 is put at the end, at X = 99. Getting X = 2 back shows that the
    // earlier entry wins.
    s.crossroadList.push_back({2, {99, 0, 0}});
    ASSERT_NE(s.CrossroadByID(2), nullptr);
    EXPECT_EQ(s.CrossroadByID(2)->position.x, 2);
    EXPECT_EQ(s.CrossroadByID(42), nullptr);
}
