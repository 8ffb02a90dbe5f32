// Offices, batteries, research centres and the buildings that do nothing: what they count and add.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "game/map/ITapAble.h"
#include "game/production/Generator1.h"
#include "game/production/Offices.h"
#include "game/production/Plant.h"
#include "tests/production/ProductionFixture.h"

namespace game::testing {
namespace {

using Counted = ProductionFixture;

// Places buildings in a running engine and checks what reaches the shared stats. Counts and the
// sums derived from them follow on frames, while sales and research payments come once a second,
// so each test first runs a frame to let new buildings register. Two frames are run after a
// Destroy before the counts are read again. Upgrades are made by writing to stats directly and
// must act on buildings already standing.
TEST_F(Counted, OfficesSellThroughTheTick) {
    auto* first = Place<Office1>(kOffice1, {0, 0});
    Place(kOffice1, {1, 0});
    Frames(1);
    EXPECT_EQ(stats->office1Amount, 2);
    EXPECT_DOUBLE_EQ(stats->powerConvertion, 40) << "10 each, doubled by the banner bonus";
    // The tick can sell 40 of these 50, one unit of money each, and leaves 10.
    stats->tempPower = 50;
    Seconds(1);  // the tick at t = 1
    EXPECT_DOUBLE_EQ(stats->money, 40);
    EXPECT_DOUBLE_EQ(stats->tempPower, 10);

    engine.Destroy(first->gameObject());
    Frames(2);
    EXPECT_EQ(stats->office1Amount, 1);
    EXPECT_DOUBLE_EQ(stats->powerConvertion, 20);
}

TEST_F(Counted, OfficeGoneBeforeItsFirstFrameIsNeverCounted) {
    auto* office = Place<Office1>(kOffice1, {0, 0});
    engine.Destroy(office->gameObject());
    Frames(2);
    // A removal that subtracted without a matching addition would show here as -1.
    EXPECT_EQ(stats->office1Amount, 0);
}

TEST_F(Counted, BatteryRaisesTheCapacityOnTheNextFrame) {
    Frames(1);
    EXPECT_DOUBLE_EQ(stats->pwrCapacitance, 200);
    auto* battery = Place(kBattery, {0, 0});
    Frames(1);
    EXPECT_EQ(stats->batteryAmount, 1);
    EXPECT_DOUBLE_EQ(stats->pwrCapacitance, 300);
    // The capacity is worked out again from the base of 200: 200 + 1 * 150 = 350, not 300 plus the
    // difference.
    stats->battery.Capacity = 150;  // one upgrade
    Frames(1);
    EXPECT_DOUBLE_EQ(stats->pwrCapacitance, 350);
    engine.Destroy(battery->gameObject());
    Frames(2);
    EXPECT_EQ(stats->batteryAmount, 0);
    EXPECT_DOUBLE_EQ(stats->pwrCapacitance, 200);
}

TEST_F(Counted, ResearchCentresPayOneSecondAfterTheirFirstFrame) {
    for (int i = 0; i < 3; ++i) Place(kSmallResearchCenter, {i, 0});
    Frames(1);
    // With 60 frames to the second, this stops one frame short of the first payment.
    Frames(59);
    EXPECT_DOUBLE_EQ(stats->researchPoints, 0);
    Frames(1);
    EXPECT_DOUBLE_EQ(stats->researchPoints, 3);
    stats->smallResearchCenter.resPointsProduction = 1.25;  // an upgrade acts at the next payment
    Seconds(1);
    // Three centres at the new rate add 3.75, giving 6.75; the earlier payment is not adjusted.
    EXPECT_DOUBLE_EQ(stats->researchPoints, 3 + 3 * 1.25);
}

TEST_F(Counted, GasTankAndCoalMineChangeNoResource) {
    Place(kGasTank, {0, 0});
    Place(kCoalMine, {1, 0});
    Seconds(3);
    EXPECT_DOUBLE_EQ(stats->money, 0);
    EXPECT_DOUBLE_EQ(stats->tempPower, 0);
    EXPECT_DOUBLE_EQ(stats->researchPoints, 0);
    // Both still count as listed buildings although they produce nothing.
    EXPECT_EQ(list.items().size(), 2u);
}

TEST_F(Counted, EveryTemplateCarriesItsBuildingTypeAndName) {
    for (int32_t kind = 0; kind < kBuildingTypeCount; ++kind) {
        engine::GameObject* object = engine.Instantiate(BuildingTemplateName(kind), {});
        ASSERT_NE(object, nullptr) << kind;
        EXPECT_EQ(object->name(), std::string(BuildingTemplateName(kind)) + "(Clone)");
        const Building* building = object->GetComponent<Building>();
        // Found through the base class, whichever building class the template carries.
        ASSERT_NE(building, nullptr) << kind;
        EXPECT_EQ(building->buildingType, kind);
        // Plants and generators answer taps; nothing else does.
        const bool tappable = object->GetComponent<Plant>() || object->GetComponent<Generator1>();
        EXPECT_EQ(object->GetComponent<ITapAble>() != nullptr, tappable) << kind;
        EXPECT_NE(object->GetComponent<engine::BoxCollider2D>(), nullptr) << kind;
        engine.Destroy(*object);
    }
    // No frame runs inside the loop, so the objects are destroyed before their first one; this
    // frame carries out the removals.
    Frames(1);
}

}  // namespace
}  // namespace game::testing
