// A plant keeps its generator links until the map beside it changes: what changes the stamp of
// its tile (and so makes it look again), and what leaves it alone.
#include <functional>
#include <string>

#include "ProductionFixture.h"
#include "game/production/Generator1.h"
#include "game/production/HeatPlants.h"
#include "game/production/UniversalPlantManager.h"
#include "game/scene/BuildingBehaviours.h"

namespace game::testing {
namespace {

// A burner at (0, 0) linked to a medium generator east of it, and a battery to its west.
class LinkCache : public ProductionFixture {
public:
    // The changes below act through these.
    using ProductionFixture::engine;
    using ProductionFixture::Frames;
    using ProductionFixture::Place;
    using ProductionFixture::Seconds;

protected:
    // The neighbours are placed before the burner, so its first look finds the map complete: one
    // generator to link and a battery that is no generator. The frame at the end lets the burner
    // take that first step before a test reads the stamp.
    void SetUp() override {
        ProductionFixture::SetUp();
        east = Place<Generator1>(kMediumGenerator, {1, 0});
        west = Place(kBattery, {-1, 0});
        burner = Place<CoalBurner>(kCoalBurner, {0, 0});
        Frames(1);
    }
    uint32_t Stamp() const { return pos.LinkStamp({0, 0}); }

public:
    // Counts through the burner itself, so the burner must still exist; the tests check that it is
    // in play before they trust the number.
    int Links() const { return burner->plantManager->generatorsAmount; }

    Generator1* east = nullptr;
    Building* west = nullptr;
    CoalBurner* burner = nullptr;
};

struct Change {
    std::string what;
    std::function<void(LinkCache&)> apply;
    bool changesLinks;  // the stamp of the plant's tile moves on
    // Includes the generator to the east, so 1 means nothing was gained and 2 means one more was
    // linked.
    int linksAfter;     // at the plant's next step
};

class LinkChanges : public LinkCache, public ::testing::WithParamInterface<Change> {};

TEST_P(LinkChanges, OnlyChangesBesideThePlantMakeItLookAgain) {
    const Change& c = GetParam();
    // Taken before the change, so whatever the change does on the way, placing included, counts as
    // well.
    const uint32_t before = Stamp();
    c.apply(*this);
    Frames(1);  // pending destroys are carried out
    EXPECT_EQ(Stamp() != before, c.changesLinks) << c.what;
    // A plant steps once a second, so sixty frames bring the step that acts on a moved stamp.
    Seconds(1);
    ASSERT_TRUE(burner->gameObject().activeSelf()) << c.what;
    EXPECT_EQ(Links(), c.linksAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkChanges,
    ::testing::Values(
        Change{"a generator placed north", [](LinkCache& f) { f.Place(kBigGenerator, {0, 1}); }, true, 2},
        Change{"the west neighbour destroyed, a generator placed there",
               [](LinkCache& f) {
                   // The frame after this carries out the destroy, so the tile is empty again when
                   // the generator is placed there. The battery was never a link, so the count
                   // goes from 1 to 2.
                   f.engine.Destroy(f.west->gameObject());
                   f.Frames(1);
                   f.Place(kMediumGenerator, {-1, 0});
               },
               true, 2},
        Change{"a second generator that goes out of play and comes back",
               [](LinkCache& f) {
                   // The links go 1, 2, 1, 2: the first second links the new generator, the next
                   // one drops it while it is inactive, and the caller's last second picks it up
                   // again.
                   Building* south = f.Place(kMediumGenerator, {0, -1});
                   f.Seconds(1);
                   south->gameObject().SetActive(false);
                   f.Seconds(1);
                   EXPECT_EQ(f.Links(), 1) << "the deactivated generator is not linked";
                   south->gameObject().SetActive(true);
               },
               true, 2},
        Change{"a building placed two tiles away", [](LinkCache& f) { f.Place(kMediumGenerator, {2, 1}); }, false, 1},
        Change{"a building destroyed elsewhere",
               [](LinkCache& f) {
                   // Both the placing and the destroying must leave the stamp alone, since it was
                   // read before either.
                   Building* far = f.Place(kBattery, {5, 5});
                   f.Frames(1);
                   f.engine.Destroy(far->gameObject());
               },
               false, 1},
        Change{"objects made and destroyed (effects, panels)",
               [](LinkCache& f) {
                   // These objects never pass through Place, so neither the tile table nor the
                   // building list knows them.
                   for (int i = 0; i < 3; ++i) f.engine.Destroy(*f.engine.Instantiate(kExplosionTemplate, {0, 0, 0}));
                   f.engine.Destroy(f.engine.CreateObject("Panel"));
               },
               false, 1}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST_F(LinkCache, AnExplodedGeneratorIsNoLinkAfterTheEndOfItsFrame) {
    const uint32_t before = Stamp();
    // The raw pointer east must not be used once the frame has removed the generator; the
    // reference turns false instead and can still be tested.
    engine::Ref<Generator1> gone(east);
    east->Explode();
    EXPECT_EQ(Stamp(), before) << "still in play until the end of the frame";
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_NE(Stamp(), before);
    Seconds(1);
    EXPECT_FALSE(burner->gameObject().activeSelf()) << "no generator left: the plant goes";
}

TEST_F(LinkCache, AnUpgradeReachesTheLinkedPlantWithoutAMapChange) {
    // The figure is changed in the economy manager and no tile is touched, so the plant has to
    // read it afresh at its step. With a single generator linked, the sum is exactly that figure.
    stats->mediumGenerator.heatConversion = 1234;
    Seconds(1);
    EXPECT_DOUBLE_EQ(burner->plantManager->sumEffectiveness, 1234);
}

}  // namespace
}  // namespace game::testing
