// Tests of the building catalogue: level-0 figures, figures from levels, upgrade prices, the fix-up
// of four kinds.
#include "game/economy/Catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game::stats {
namespace {

// Expected values are worked out here from the published tables, independently of the code's own
// tables: the gas burner's halvings are folded into its bases, the office doublings into theirs.

// The single-precision growth factors, as their widened double values.
constexpr double k2_8f = 2.799999952316284;
// Spelled out in full because EXPECT_EQ compares doubles exactly; 3.165 typed as a double would
// give other prices from level 1 on.
constexpr double k3_165f = 3.1649999618530273;
constexpr double k1_78f = 1.7799999713897705;
constexpr double k3_7f = 3.700000047683716;

// record points to a member, so c.*row.record picks the same building out of whichever catalogue a
// test holds. The wind turbine is the one row with power and no heat, and the tests recognise it
// by that.
struct PlantRow {
    PowerPlant Catalogue::*record;
    const char* name;
    double price, heat, power, lifeTime;  // heat and power per second before the multiplier
    double productionPrice, productionGrowth, lifeTimePrice, lifeTimeGrowth;
};

// The UFO reactor stands before the arc reactor here, the reverse of the save order, so the list
// test spells out its own order instead of indexing this table. A row's position also decides the
// levels SetMixedLevels gives it.
const PlantRow kPlants[] = {
    {&Catalogue::windTurbine, "WindTurbine", 1, 0, 0.5, 5, 250, k2_8f, 15, 12},
    {&Catalogue::solarPanel, "SolarPanel", 200, 10, 0, 30, 1000, k3_165f, 10000, k3_165f},
    {&Catalogue::coalBurner, "CoalBurner", 155000, 680, 0, 300, 125000, 10, 5e6, 8},
    {&Catalogue::gasBurner, "GasBurner", 7.5e6, 25000, 0, 300, 2e7, 2, 1.25e8, 8},
    {&Catalogue::nuclearReactor, "NuclearReactor", 6e8, 1.2e6, 0, 600, 5e9, 2, 5e10, 8},
    {&Catalogue::thermoNuclear, "ThermoNuclear", 2.5e10, 5e7, 0, 600, 1e11, 2, 5e11, 8},
    {&Catalogue::fusionReactor, "FusionReactor", 8.55e11, 2.5e9, 0, 600, 1e14, 2, 5e14, 8},
    {&Catalogue::tokamak, "Tokamak", 7.5e13, 1.5e11, 0, 600, 1e17, 2, 5e17, 8},
    {&Catalogue::stellarator, "Stellarator", 4.55e15, 1e13, 0, 700, 1e20, k1_78f, 5e20, 8},
    {&Catalogue::ufoReactor, "UFOReactor", 2.95e17, 5e14, 0, 800, 5e22, k1_78f, 2.5e23, 8},
    {&Catalogue::arcReactor, "ArcReactor", 2.996e19, 5e16, 0, 800, 2e25, k1_78f, 1e26, 8},
    {&Catalogue::cosmicRadiationReactor, "CosmicRadiationReactor", 3e21, 5e18, 0, 1000, 2e28,
     k1_78f, 1e29, 8},
    {&Catalogue::geoThermalReactor, "GeoThermalReactor", 3e23, 5e20, 0, 1000, 2e31, k1_78f, 1e32,
     8},
    {&Catalogue::teslaReactor, "TeslaReactor", 3e25, 5e22, 0, 1200, 2e34, k1_78f, 1e35, 8},
    {&Catalogue::darkEnergyReactor, "DarkEnergyReactor", 3e27, 5e24, 0, 1200, 2e37, k1_78f, 1e38,
     8},
};

// declaredWithMultiplier is false where the declaration ignores the multiplier. The recalculation
// applies it to each generator, so the flag matters to the declaration test alone.
struct GeneratorRow {
    Generator Catalogue::*record;
    const char* name;
    double price, conversion, capacity;
    bool declaredWithMultiplier;
};

// The list test compares these rows by index with c.generators, so their order has to stay the
// save order.
const GeneratorRow kGenerators[] = {
    {&Catalogue::smallGenerator, "SmallGenerator", 1000, 10, 100, false},
    {&Catalogue::mediumGenerator, "MediumGenerator", 1e5, 1000, 1e4, true},
    {&Catalogue::bigGenerator, "BigGenerator", 1e8, 1e5, 1e6, true},
    {&Catalogue::theBiggestGenerator, "TheBiggestGenerator", 1e11, 1e7, 1e8, true},
    {&Catalogue::ultraGenerator, "UltraGenerator", 1e13, 1e9, 1e10, true},
};

// There are two production columns because office 3 is declared with 200 but recalculated from
// 2500. At multiplier 4 that is 800 after declaring and 10000 after recalculating.
struct OfficeRow {
    Office Catalogue::*record;
    const char* name;
    double price, declared, fromLevels;  // conversions per unit of multiplier, doublings included
};

// Like the generators, these rows are matched by index with c.offices and have to keep its order.
const OfficeRow kOffices[] = {
    {&Catalogue::office1, "Office1", 50, 10, 10},
    {&Catalogue::office2, "Office2", 150000, 200, 200},
    {&Catalogue::office3, "Office3", 5.5e8, 200, 2500},
    {&Catalogue::office4, "Office4", 1.5e10, 1.5e5, 1.5e5},
    {&Catalogue::office5, "Office5", 1e13, 2.4e6, 2.4e6},
    {&Catalogue::office6, "Office6", 5e16, 1e8, 1e8},
    {&Catalogue::office7, "Office7", 5.5e19, 5e11, 5e11},
    {&Catalogue::office8, "Office8", 5.5e21, 5e13, 5e13},
};

// production is compared without the multiplier in both steps, so a research centre gives the same
// points at multiplier 1 and at 1048576.
struct ResearchRow {
    ResearchCenter Catalogue::*record;
    const char* name;
    double price, production;
};

const ResearchRow kResearchCenters[] = {
    {&Catalogue::smallResearchCenter, "SmallResearchCenter", 1000, 1},
    {&Catalogue::bigResearchCenter, "BigResearchCenter", 1e7, 100},
    {&Catalogue::theBiggestResearchCenter, "TheBiggestResearchCenter", 1e10, 10000},
};

// Only the price differs between the two producers; their production of 3 and their upgrade price
// formula stand in the tests themselves.
struct ProducerRow {
    ResourcesProducer Catalogue::*record;
    const char* name;
    double price;
};

const ProducerRow kProducers[] = {
    {&Catalogue::coalMine, "CoalMine", 155000},
    {&Catalogue::gasTank, "GasTank", 5e7},
};

// Level 0 gives exactly 1, so one formula serves freshly declared records and upgraded ones.
double Pow(double x, int n) {
    return std::pow(x, n);
}

// Levels that differ from kind to kind, and inside each family differ from the first record's,
// so that reading the wrong record's level shows.
void SetMixedLevels(Catalogue& c) {
    // Production levels run 1 to 6 and repeat; lifetime levels run 0, 3, 1, 4, 2 and repeat. The
    // pair comes round again after 30 rows, so no two of the 15 plants share both levels.
    int i = 0;
    for (const PlantRow& row : kPlants) {
        (c.*row.record).productionlvl = 1 + i % 6;
        (c.*row.record).LifeTimelvl = (3 * i) % 5;
        ++i;
    }
    // The small generator gets production 3 and lifetime 2, the ultra generator 11 and 6. A figure
    // computed from the wrong record is then far off.
    i = 0;
    for (const GeneratorRow& row : kGenerators) {
        (c.*row.record).productionlvl = 3 + 2 * i;
        (c.*row.record).LifeTimelvl = 2 + i;
        ++i;
    }
    // Offices get levels 2 to 9, and the research centres below get 4, 3 and 2.
    i = 0;
    for (const OfficeRow& row : kOffices) (c.*row.record).productionlvl = 2 + i++;
    i = 0;
    for (const ResearchRow& row : kResearchCenters) (c.*row.record).productionlvl = 4 - i++;
    c.coalMine.productionlvl = 2;
    c.gasTank.productionlvl = 6;
    c.battery.productionlvl = 3;
}

// Prices follow each record's own levels, whatever family it belongs to.
void ExpectUpgradePrices(const Catalogue& c) {
    // The coal burner under the mixed levels has production 3 and lifetime 1: its prices are
    // 125000 x 10^3 = 1.25e8 and 5e6 x 8 = 4e7.
    for (const PlantRow& row : kPlants) {
        const PowerPlant& p = c.*row.record;
        EXPECT_EQ(p.upgradeProductionPrice,
                  row.productionPrice * Pow(row.productionGrowth, p.productionlvl))
            << row.name << " production level " << p.productionlvl;
        EXPECT_EQ(p.upgradeLifeTimePrice,
                  row.lifeTimePrice * Pow(row.lifeTimeGrowth, p.LifeTimelvl))
            << row.name << " lifetime level " << p.LifeTimelvl;
    }
    // All generators share one price formula and differ by level alone: production level 3 costs
    // 400 x 3.375 = 1350.
    for (const GeneratorRow& row : kGenerators) {
        const Generator& g = c.*row.record;
        EXPECT_EQ(g.upgradeProductionPrice, 400 * Pow(1.5, g.productionlvl)) << row.name;
        EXPECT_EQ(g.upgradeLifeTimePrice, 1000 * Pow(k3_7f, g.LifeTimelvl)) << row.name;
    }
    // Office 1 at level 2 costs 1000 x 16 = 16000, and each further level costs four times as
    // much.
    for (const OfficeRow& row : kOffices) {
        EXPECT_EQ((c.*row.record).upgradeProductionPrice,
                  1000 * Pow(4, (c.*row.record).productionlvl))
            << row.name;
    }
    for (const ResearchRow& row : kResearchCenters) {
        EXPECT_EQ((c.*row.record).upgradeProductionPrice,
                  25000 * Pow(1.5, (c.*row.record).productionlvl))
            << row.name;
    }
    // Level 2 of the coal mine costs 400 x 2.25 = 900; the gas tank at level 6 costs 4556.25.
    for (const ProducerRow& row : kProducers) {
        EXPECT_EQ((c.*row.record).upgradeProductionPrice,
                  400 * Pow(1.5, (c.*row.record).productionlvl))
            << row.name;
    }
    EXPECT_EQ(c.battery.upgradeProductionPrice, 300 * Pow(2, c.battery.productionlvl));
}

// GoogleTest builds a new fixture for each test and parameter, so every run starts from a fresh
// catalogue. The parameter is the production multiplier.
class CatalogueAtMultiplier : public ::testing::TestWithParam<double> {
protected:
    Catalogue c;
};

TEST_P(CatalogueAtMultiplier, DeclaresEveryKindAtLevelZero) {
    const double m = GetParam();
    // Levels are raised before declaring, so the zeros expected below show that the declaration
    // resets them and were not just left from construction.
    SetMixedLevels(c);
    c.DeclareBuildings(m);

    for (const PlantRow& row : kPlants) {
        const PowerPlant& p = c.*row.record;
        EXPECT_EQ(p.name, row.name);
        EXPECT_EQ(p.productionlvl, 0) << row.name;
        EXPECT_EQ(p.LifeTimelvl, 0) << row.name;
        EXPECT_EQ(p.price, row.price) << row.name;
        EXPECT_EQ(p.heatProduction, row.heat * m) << row.name;
        EXPECT_EQ(p.powerProduction, row.power * m) << row.name;
        EXPECT_EQ(p.lifeTime, row.lifeTime) << row.name;
    }
    for (const GeneratorRow& row : kGenerators) {
        const Generator& g = c.*row.record;
        // At multiplier 4 the medium generator is expected at 4000 conversions, while the small
        // one stays at 10.
        const double gm = row.declaredWithMultiplier ? m : 1;
        EXPECT_EQ(g.name, row.name);
        EXPECT_EQ(g.productionlvl, 0) << row.name;
        EXPECT_EQ(g.LifeTimelvl, 0) << row.name;
        EXPECT_EQ(g.price, row.price) << row.name;
        EXPECT_EQ(g.heatConversion, row.conversion * gm) << row.name;
        EXPECT_EQ(g.heatCapacitance, row.capacity * gm) << row.name;
    }
    for (const OfficeRow& row : kOffices) {
        const Office& o = c.*row.record;
        EXPECT_EQ(o.name, row.name);
        EXPECT_EQ(o.productionlvl, 0) << row.name;
        EXPECT_EQ(o.price, row.price) << row.name;
        EXPECT_EQ(o.powerConversion, row.declared * m) << row.name;
    }
    for (const ResearchRow& row : kResearchCenters) {
        const ResearchCenter& r = c.*row.record;
        EXPECT_EQ(r.name, row.name);
        EXPECT_EQ(r.productionlvl, 0) << row.name;
        EXPECT_EQ(r.price, row.price) << row.name;
        EXPECT_EQ(r.resPointsProduction, row.production) << row.name;
    }
    for (const ProducerRow& row : kProducers) {
        const ResourcesProducer& r = c.*row.record;
        EXPECT_EQ(r.name, row.name);
        EXPECT_EQ(r.productionlvl, 0) << row.name;
        EXPECT_EQ(r.price, row.price) << row.name;
        EXPECT_EQ(r.resourcesProduction, 3) << row.name;
    }
    EXPECT_EQ(c.battery.name, "Battery");
    EXPECT_EQ(c.battery.productionlvl, 0);
    EXPECT_EQ(c.battery.price, 50);
    EXPECT_EQ(c.battery.Capacity, 100);
    // With the levels back at 0, these are the base prices of the tables.
    ExpectUpgradePrices(c);
}

TEST_P(CatalogueAtMultiplier, RecalculatesFiguresFromLevelsFamiliesReadingTheirFirstRecord) {
    const double m = GetParam();
    c.DeclareBuildings(m);
    // Levels have to be set after the declaration, which would put them back to 0.
    SetMixedLevels(c);
    // Figures the recalculation leaves alone carry marks.
    for (const PlantRow& row : kPlants) {
        (c.*row.record).price = 123;
        (c.*row.record).heatProduction = 7;
        (c.*row.record).powerProduction = 7;
    }
    // The two marks differ from each other and from the declared 3, so a reset or a mix-up of the
    // producers would show.
    c.coalMine.resourcesProduction = 9;
    c.gasTank.resourcesProduction = 11;
    c.RecalculateBuildings(m);

    for (const PlantRow& row : kPlants) {
        const PowerPlant& p = c.*row.record;
        const bool wind = row.power != 0;
        // Lifetime doubles per level of the plant's own record: the coal burner at lifetime level
        // 1 lasts 300 x 2 = 600.
        EXPECT_EQ(p.lifeTime, row.lifeTime * Pow(2, p.LifeTimelvl)) << row.name;
        // Plants use their own production level, unlike the families below. The coal burner at
        // level 3 and multiplier 4 gives 680 x 3.375 x 4 = 9180 heat; the wind turbine keeps its
        // mark of 7.
        EXPECT_EQ(p.heatProduction, wind ? 7 : row.heat * Pow(1.5, p.productionlvl) * m)
            << row.name;
        EXPECT_EQ(p.powerProduction, wind ? row.power * Pow(1.5, p.productionlvl) * m : 7)
            << row.name;
        // The gas burner is the one plant whose price the recalculation writes again; the others
        // keep the mark.
        EXPECT_EQ(p.price, row.record == &Catalogue::gasBurner ? 7.5e6 : 123) << row.name;
    }
    // The whole family is computed from the small generator's levels, 3 and 2 here. At multiplier
    // 1 the medium generator converts 1000 x 1.953125 = 1953.125 and holds 10000 x 4 = 40000,
    // although its own levels are 5 and 3.
    const int genLp = c.smallGenerator.productionlvl;
    const int genLl = c.smallGenerator.LifeTimelvl;
    for (const GeneratorRow& row : kGenerators) {
        const Generator& g = c.*row.record;
        EXPECT_EQ(g.heatConversion, row.conversion * Pow(1.25, genLp) * m) << row.name;
        EXPECT_EQ(g.heatCapacitance, row.capacity * Pow(2, genLl) * m) << row.name;
    }
    for (const OfficeRow& row : kOffices) {
        // Office 1 is at level 2, so each office gets the factor 2.25: office 2 converts 450 at
        // multiplier 1.
        EXPECT_EQ((c.*row.record).powerConversion,
                  row.fromLevels * Pow(1.5, c.office1.productionlvl) * m)
            << row.name;
    }
    for (const ResearchRow& row : kResearchCenters) {
        // The small research centre's level 4 sets the factor 1.25^4 = 2.44140625 for all three.
        EXPECT_EQ((c.*row.record).resPointsProduction,
                  row.production * Pow(1.25, c.smallResearchCenter.productionlvl))
            << row.name;
    }
    EXPECT_EQ(c.battery.Capacity, 100 * Pow(1.5, c.battery.productionlvl));
    EXPECT_EQ(c.coalMine.resourcesProduction, 9);
    EXPECT_EQ(c.gasTank.resourcesProduction, 11);
    // Upgrade prices still follow each record's own level, even where the figure above came from
    // the family's first record.
    ExpectUpgradePrices(c);
}

TEST_P(CatalogueAtMultiplier,
       RecalculationAtLevelZeroMatchesDeclarationButForOffice3AndSmallGenerator) {
    const double m = GetParam();
    c.DeclareBuildings(m);
    c.RecalculateBuildings(m);
    // The recalculation changes this figure even at level 0: it was 200 times the multiplier when
    // declared.
    EXPECT_EQ(c.office3.powerConversion, 2500 * m);
    // The declaration gave 10 without the multiplier, so the two steps agree at multiplier 1 and
    // part above it.
    EXPECT_EQ(c.smallGenerator.heatConversion, 10 * m);
    EXPECT_EQ(c.smallGenerator.heatCapacitance, 100 * m);
    EXPECT_EQ(c.coalBurner.heatProduction, 680 * m);
    EXPECT_EQ(c.gasBurner.heatProduction, 25000 * m);
    EXPECT_EQ(c.windTurbine.powerProduction, 0.5 * m);
    EXPECT_EQ(c.office1.powerConversion, 10 * m);
}

// The values are 4 to the powers 0, 1, 3 and 10. Being powers of two as well, they scale a double
// without rounding, so the exact comparisons do not depend on where the multiplier enters the
// product.
INSTANTIATE_TEST_SUITE_P(Prestiges, CatalogueAtMultiplier,
                         ::testing::Values(1.0, 4.0, 64.0, 1048576.0));

TEST(CatalogueTest, ListsReferToTheRecordsInSaveOrder) {
    Catalogue c;
    const PowerPlant* plants[] = {
        &c.windTurbine,       &c.solarPanel,    &c.coalBurner,       &c.gasBurner,
        &c.nuclearReactor,    &c.thermoNuclear, &c.fusionReactor,    &c.tokamak,
        &c.stellarator,       &c.arcReactor,    &c.ufoReactor,       &c.cosmicRadiationReactor,
        &c.geoThermalReactor, &c.teslaReactor,  &c.darkEnergyReactor};
    // Addresses are compared, not names: the lists have to refer to this catalogue's own records,
    // so that a change through a list reaches the named member.
    for (size_t i = 0; i < c.plants.size(); ++i) EXPECT_EQ(c.plants[i], plants[i]) << "plant " << i;
    for (size_t i = 0; i < c.generators.size(); ++i) {
        EXPECT_EQ(c.generators[i], &(c.*kGenerators[i].record)) << "generator " << i;
    }
    for (size_t i = 0; i < c.offices.size(); ++i) {
        EXPECT_EQ(c.offices[i], &(c.*kOffices[i].record)) << "office " << i;
    }
    // Nothing was declared here, so the names have to be in place from construction. Index 9 is
    // where the arc reactor comes before the UFO reactor.
    EXPECT_EQ(c.plants[9]->name, "ArcReactor");
    EXPECT_EQ(c.plants[14]->name, "DarkEnergyReactor");
}

TEST(CatalogueTest, NewGameFigures) {
    Catalogue c;
    c.DeclareBuildings(1);
    EXPECT_EQ(c.windTurbine.price, 1);
    EXPECT_EQ(c.solarPanel.price, 200);
    EXPECT_EQ(c.smallGenerator.price, 1000);
    EXPECT_EQ(c.solarPanel.heatProduction, 10);
    EXPECT_EQ(c.solarPanel.lifeTime, 30);
    EXPECT_EQ(c.gasBurner.upgradeProductionPrice, 2e7);
    EXPECT_EQ(c.gasBurner.upgradeLifeTimePrice, 1.25e8);
    EXPECT_EQ(c.windTurbine.upgradeLifeTimePrice, 15);
    EXPECT_EQ(c.coalBurner.upgradeProductionPrice, 125000);
    EXPECT_EQ(c.office1.upgradeProductionPrice, 1000);
}

TEST(CatalogueTest, OnePrestige) {
    Catalogue c;
    c.DeclareBuildings(4);
    EXPECT_EQ(c.coalBurner.heatProduction, 2720);
    EXPECT_EQ(c.coalBurner.lifeTime, 300);
    EXPECT_EQ(c.coalBurner.price, 155000);
    // The declaration leaves the multiplier out for this one generator; the recalculation below
    // brings it to 40.
    EXPECT_EQ(c.smallGenerator.heatConversion, 10);
    EXPECT_EQ(c.office3.powerConversion, 800);
    c.RecalculateBuildings(4);  // as after saving and loading
    EXPECT_EQ(c.smallGenerator.heatConversion, 40);
    EXPECT_EQ(c.office3.powerConversion, 10000);
}

// Growth factors balanced in single precision keep their widened values: 250 x 2.8f, not 700.
TEST(CatalogueTest, SinglePrecisionGrowthFactorsAreWidenedNotRetyped) {
    Catalogue c;
    c.DeclareBuildings(1);
    // The levels are set after the declaration, and UpgradePrices alone then turns them into
    // prices.
    c.windTurbine.productionlvl = 1;
    c.solarPanel.productionlvl = 2;
    c.stellarator.productionlvl = 1;
    c.smallGenerator.LifeTimelvl = 1;
    c.thermoNuclear.productionlvl = 1;
    c.UpgradePrices();
    EXPECT_EQ(c.windTurbine.upgradeProductionPrice, 699.999988079071044921875);
    // Level 2 squares the factor and with it the difference: 3.165 typed as a double would give
    // about 10017.225.
    EXPECT_EQ(c.solarPanel.upgradeProductionPrice, 10017.2247585296645411290228366851806640625);
    EXPECT_EQ(c.stellarator.upgradeProductionPrice, 1.7799999713897706e+20);
    EXPECT_EQ(c.smallGenerator.upgradeLifeTimePrice, 3700.0000476837158203125);
    // A factor of 2 is exact in both precisions, so this price comes out round.
    EXPECT_EQ(c.thermoNuclear.upgradeProductionPrice, 2e11);
}

TEST(CatalogueTest, OfficeFamilyFollowsOffice1Level) {
    Catalogue c;
    c.DeclareBuildings(4);
    c.office1.productionlvl = 2;
    c.office5.productionlvl = 9;  // ignored for the figure, used for its own price
    c.RecalculateBuildings(4);
    // The trailing 2 is the office doubling that the table folds into its base: 5 x 2 is the 10 of
    // the office 1 row. The result is 90.
    EXPECT_EQ(c.office1.powerConversion, 5 * 2.25 * 4 * 2);
    EXPECT_EQ(c.office2.powerConversion, 100 * 2.25 * 4 * 2);
    EXPECT_EQ(c.office3.powerConversion, 2500 * 2.25 * 4);
    EXPECT_EQ(c.office5.powerConversion, 2.4e6 * 2.25 * 4);
    // The price uses office 5's own level 9, giving 1000 x 262144, while its figure above used
    // office 1's level 2.
    EXPECT_EQ(c.office5.upgradeProductionPrice, 1000 * std::pow(4.0, 9));
}

TEST(CatalogueTest, DeclarationKeepsLifetimeLevelsOfKindsWithoutLifetimeLine) {
    Catalogue c;
    // Set before declaring to see which survive: the office and the battery keep their lifetime
    // level, the coal burner and the small generator go back to 0.
    c.office1.LifeTimelvl = 3;
    c.battery.LifeTimelvl = 2;
    c.coalBurner.LifeTimelvl = 4;
    c.smallGenerator.LifeTimelvl = 4;
    c.DeclareBuildings(1);
    EXPECT_EQ(c.office1.LifeTimelvl, 3);
    EXPECT_EQ(c.battery.LifeTimelvl, 2);
    EXPECT_EQ(c.coalBurner.LifeTimelvl, 0);
    EXPECT_EQ(c.smallGenerator.LifeTimelvl, 0);
}

TEST(CatalogueTest, RecalculationRestoresNames) {
    Catalogue c;
    c.DeclareBuildings(1);
    // Two records now carry the same name. The recalculation has to name each by its own member,
    // not look it up by the name it holds.
    c.darkEnergyReactor.name = "ArcReactor";
    c.RecalculateBuildings(1);
    EXPECT_EQ(c.darkEnergyReactor.name, "DarkEnergyReactor");
    EXPECT_EQ(c.arcReactor.name, "ArcReactor");
}

// Nothing is validated: below level 0 figures shrink, far above they become infinite.
TEST(CatalogueTest, OutOfRangeLevelsGiveSmallOrInfiniteFigures) {
    Catalogue c;
    c.DeclareBuildings(1);
    c.coalBurner.productionlvl = -1;
    c.battery.productionlvl = 5000;
    c.RecalculateBuildings(1);
    // Level -1 divides by the growth factor once: production by 1.5, and the upgrade price by 10,
    // from 125000 to 12500.
    EXPECT_EQ(c.coalBurner.heatProduction, 680 / 1.5);
    EXPECT_EQ(c.coalBurner.upgradeProductionPrice, 12500);
    // Both 1.5^5000 and 2^5000 exceed the range of a double, so the capacity and the price become
    // infinity instead of failing.
    EXPECT_TRUE(std::isinf(c.battery.Capacity)) << c.battery.Capacity;
    EXPECT_TRUE(std::isinf(c.battery.upgradeProductionPrice)) << c.battery.upgradeProductionPrice;
}

// Four calls and four runs: each entry point ends in one price update, and none runs the hook
// twice.
TEST(CatalogueTest, EveryPriceUpdateRunsTheHook) {
    Catalogue c;
    int runs = 0;
    c.afterUpgradePrices = [&] { ++runs; };
    c.DeclareBuildings(1);
    c.RecalculateBuildings(1);
    c.UpgradePrices();
    c.CalculateNewBuildings(1);  // office 6 at level 0: does its work
    EXPECT_EQ(runs, 4);
}

TEST(CatalogueTest, CalculateNewBuildingsDoesNothingWhenTheFamiliesAgree) {
    Catalogue c;
    c.DeclareBuildings(4);
    // Agreement here means that office 6 is level with office 1 at a level other than 0, and that
    // both generators have equal levels.
    c.office1.productionlvl = c.office6.productionlvl = 2;
    c.smallGenerator.LifeTimelvl = c.theBiggestGenerator.LifeTimelvl = 1;
    c.ufoReactor.productionlvl = 5;
    int runs = 0;
    c.afterUpgradePrices = [&] { ++runs; };
    c.CalculateNewBuildings(4);
    EXPECT_EQ(c.ufoReactor.productionlvl, 5);
    // This is still the level-0 figure, 1e8 x 4. Computed from level 2 it would be 9e8, so the
    // call left it alone.
    EXPECT_EQ(c.office6.powerConversion, 4e8);
    EXPECT_EQ(runs, 0);
}

TEST(CatalogueTest, CalculateNewBuildingsRealignsFourKinds) {
    Catalogue c;
    c.DeclareBuildings(4);
    c.office1.productionlvl = 3;
    c.office6.productionlvl = 3;
    // Prices and figures set to 1 from here on are marks; the call has to overwrite them with
    // catalogue values.
    c.office6.price = 1;
    c.smallGenerator.productionlvl = 2;
    c.smallGenerator.LifeTimelvl = 1;  // the biggest generator stays at 0: they disagree
    c.theBiggestGenerator.price = 1;
    c.ufoReactor.productionlvl = 5;
    c.ufoReactor.heatProduction = 1;
    c.arcReactor.LifeTimelvl = 2;
    c.arcReactor.powerProduction = 1;
    c.coalBurner.productionlvl = 4;
    c.CalculateNewBuildings(4);

    EXPECT_EQ(c.office6.productionlvl, 3);
    EXPECT_EQ(c.office6.price, 5e16);
    // 3.375 is 1.5^3, from office 1's level 3.
    EXPECT_EQ(c.office6.powerConversion, 3.375 * 1e8 * 4);
    // The UFO and arc reactors return to level 0 and lose their upgrades, whereas office 6 and the
    // biggest generator take the level of their family's first record.
    EXPECT_EQ(c.ufoReactor.productionlvl, 0);
    EXPECT_EQ(c.ufoReactor.heatProduction, 5e14 * 4);
    EXPECT_EQ(c.ufoReactor.price, 2.95e17);
    EXPECT_EQ(c.arcReactor.LifeTimelvl, 0);
    EXPECT_EQ(c.arcReactor.lifeTime, 800);
    EXPECT_EQ(c.arcReactor.powerProduction, 0);
    EXPECT_EQ(c.theBiggestGenerator.productionlvl, 2);
    EXPECT_EQ(c.theBiggestGenerator.LifeTimelvl, 1);
    EXPECT_EQ(c.theBiggestGenerator.price, 1e11);
    // 1.5625 is 1.25^2 from the small generator's production level 2; the capacity below doubles
    // once for its lifetime level 1.
    EXPECT_EQ(c.theBiggestGenerator.heatConversion, 1.5625 * 1e7 * 4);
    EXPECT_EQ(c.theBiggestGenerator.heatCapacitance, 2 * 1e8 * 4);
    EXPECT_EQ(c.coalBurner.productionlvl, 4);  // other kinds untouched
    // The level 4 set above shows in the price, 125000 x 10^4, so prices are updated for the kinds
    // that were not realigned too.
    EXPECT_EQ(c.coalBurner.upgradeProductionPrice, 125000 * 1e4);
    ExpectUpgradePrices(c);
}

TEST(CatalogueTest, FindsGeneratorRecordBySizeName) {
    Catalogue c;
    // The lookup returns the catalogue's own record, not a copy, and works before any declaration.
    // An unknown name gives null, which callers have to test for.
    EXPECT_EQ(c.GeneratorNamed("UltraGenerator"), &c.ultraGenerator);
    EXPECT_EQ(c.GeneratorNamed("SmallGenerator"), &c.smallGenerator);
    EXPECT_EQ(c.GeneratorNamed("HugeGenerator"), nullptr);
}

}  // namespace
}  // namespace game::stats
