// Every building kind as a player meets it: research what unlocks it, choose its card, place it,
// let it work, and see its figure move. One fresh game per kind, driven by the kinds' table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UnlockFixture.h"
#include "game/economy/StatsManager.h"
#include "game/economy/BuildingKinds.h"

namespace {

using Json = nlohmann::json;
using game::BuildingKind;
using game::KindFamily;

constexpr int32_t kSolarPanel = 21, kUltraGenerator = 31;
constexpr int kX = 0, kY = 1;  // the kind's tile; a partner stands beside it
constexpr double kSeconds = 3;
constexpr double kPlenty = 1e40;

// What a family needs beside it and the state figure that shows it working. A heat plant's
// generator goes down first (a plant without one explodes); a generator gets a solar panel.
struct FamilyWalk {
    KindFamily family;
    int32_t partner;  // -1: none
    bool partnerFirst;
    const char* figure;  // rises while the kind works
    double power;        // the power stock it starts from: something to sell for an office
};

constexpr FamilyWalk kWalks[] = {
    {KindFamily::WindTurbine, -1, false, "tempPower", 0},
    {KindFamily::HeatPlant, kUltraGenerator, true, "tempPower", 0},
    {KindFamily::Generator, kSolarPanel, false, "tempPower", 0},
    {KindFamily::Office, -1, false, "money", 50},
    {KindFamily::ResearchCenter, -1, false, "researchPoints", 0},
    {KindFamily::Battery, -1, false, "pwrCapacitance", 0},
};

const FamilyWalk* WalkOf(KindFamily family) {
    for (const FamilyWalk& w : kWalks) {
        if (w.family == family) return &w;
    }
    return nullptr;
}

std::string Card(int32_t kind) { return "BuildGUI.ChooseBuilding." + std::to_string(kind); }

class WalkSim : public simkit::UnlockSim {
protected:
    void SetUp() override {
        UnlockSim::SetUp();
        Frames(60);
    }

    // Through the research panel, paid exactly: money for technology 1, research points otherwise.
    void Research(const game::Technology& tech) {
        if (tech.index == game::kNoTechnology) return;
        Set(tech.index == 1 ? "money" : "researchPoints", tech.price);
        Press("GUI.ResearchPanel");
        Press("ResearchGUI.UnlockTech." + std::to_string(tech.index));
        Press("GUI.researchPanel.Close");
        EXPECT_EQ(State()["unlockedTech"][tech.index], 1) << tech.index;
        Frames(1);  // the card's lock follows on its next frame
    }

    void Build(int32_t kind, int x, int y) {
        Set("money", kPlenty);
        Press("GUI.BuildMode");
        Press(Card(kind));
        Frames(20);
        LookAt(x, y);
        Tap(x, y);
        Press("BuildingSystem.PlaceBuilding");
        Frames(10);
        Advance(1.1);  // past the menu's one-second gate
        ASSERT_TRUE(BuildingOn(x, y)) << "kind " << kind;
    }

    // The kind's record in the state's catalogue, under its saved-key prefix.
    Json Record(int32_t kind) {
        const std::string key = game::KindRecord(*game::StatsManager::Instance, kind)->name;
        return State()["catalogue"][key];
    }

    // Raises the generators' heat level until the ultra generator holds several seconds of the
    // plant's heat, as the maximum-heat upgrade would.
    void HoldHeatOf(int32_t plant) {
        const double heat = Record(plant)["heatProduction"].get<double>();
        const double capacity = Record(kUltraGenerator)["heatCapacitance"].get<double>();
        const double level = std::max(0.0, std::ceil(std::log2(heat * 4 * kSeconds / capacity)));
        Set("SmallGenerator_LifeTimeLvl", level);  // the family's level, kept on its first record
    }

    double Figure(const char* name) { return State()[name].get<double>(); }
};

class KindsWalk : public WalkSim, public ::testing::WithParamInterface<int32_t> {};

TEST_P(KindsWalk, ResearchChooseBuildAndItWorks) {
    const BuildingKind& kind = *game::Kind(GetParam());
    const FamilyWalk* walk = WalkOf(kind.family);
    ASSERT_NE(walk, nullptr) << "kind " << kind.buildingType;
    if (kind.technology.index != game::kNoTechnology) {
        Press("GUI.BuildMode");
        EXPECT_TRUE(Refused(Card(kind.buildingType))) << "locked before its research";
        Press("GUI.buildingsList_Panel.Close");
    }
    Research(kind.technology);
    if (walk->partner >= 0) Research(game::Kind(walk->partner)->technology);

    const int px = kX + 1;
    if (walk->partner >= 0 && walk->partnerFirst) {
        HoldHeatOf(kind.buildingType);
        Build(walk->partner, px, kY);
    }
    const double capacity = Figure("pwrCapacitance");
    Build(kind.buildingType, kX, kY);
    if (walk->partner >= 0 && !walk->partnerFirst) Build(walk->partner, px, kY);

    Set("tempPower", walk->power);
    Set("money", 0);
    Set("researchPoints", 0);
    const double before = walk->family == KindFamily::Battery ? capacity : Figure(walk->figure);
    Advance(kSeconds);
    EXPECT_GT(Figure(walk->figure), before) << walk->figure << " of kind " << kind.buildingType;
    EXPECT_TRUE(BuildingOn(kX, kY)) << "kind " << kind.buildingType << " still stands";
    if (walk->partner >= 0) {
        EXPECT_TRUE(BuildingOn(px, kY)) << "its partner still stands";
    }
}

std::vector<int32_t> OfferedKinds() {
    std::vector<int32_t> kinds;
    for (const BuildingKind& k : game::BuildingKinds()) {
        if (k.card.position >= 0) kinds.push_back(k.buildingType);
    }
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(EveryOfferedKind, KindsWalk, ::testing::ValuesIn(OfferedKinds()));

// The coal mine and the gas tank feed nothing and have no card: a player cannot choose them, and
// every other kind is offered.
TEST_F(WalkSim, TheMineAndTheTankAreNotOfferedEverythingElseIs) {
    Set("money", kPlenty);
    Press("GUI.BuildMode");
    for (const BuildingKind& k : game::BuildingKinds()) {
        if (k.family != KindFamily::ResourcesProducer) continue;
        const Json answer = Send(Json{{"cmd", "press"}, {"id", Card(k.buildingType)}}.dump());
        EXPECT_NE(answer["error"].get<std::string>().find("unknown id"), std::string::npos) << k.buildingType;
    }
    EXPECT_EQ(State()["buildMode"], false);
    EXPECT_EQ(OfferedKinds().size(), size_t(game::kBuildingTypeCount - 2));
}

// A card follows its technology's flag both ways, on the frame after the flag changes; a value
// other than 0 and 1 leaves it as it is.
TEST_F(WalkSim, ACardLocksAndUnlocksWithItsFlag) {
    const std::string office = Card(1);
    const auto flag = [&](int value) {
        Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", 2}, {"value", value}});
        Frames(1);
    };
    Set("money", kPlenty);
    Press("GUI.BuildMode");
    EXPECT_TRUE(Refused(office));
    EXPECT_EQ(State()["buildMode"], false);
    flag(1);
    Press(office);
    EXPECT_EQ(State()["buildMode"], true);
    Press("GUI.exitBuildModeButton");
    Advance(1.1);
    Press("GUI.BuildMode");
    flag(2);
    EXPECT_FALSE(Refused(office)) << "2 is neither researched nor not";
    Press("GUI.exitBuildModeButton");
    Advance(1.1);
    Press("GUI.BuildMode");
    flag(0);
    EXPECT_TRUE(Refused(office));
    flag(2);
    EXPECT_TRUE(Refused(office));
    EXPECT_EQ(State()["buildMode"], false);
}

// The cards are locked from the moment the menu is built, not only from their first frame: a
// press between building the scene and its first frame is refused too.
TEST_F(WalkSim, ACardIsLockedBeforeItsFirstFrame) {
    Ok({{"cmd", "restart"}});
    for (int frame = 0; frame < 5 && State()["scene"] != 1; ++frame) Frames(1);
    ASSERT_EQ(State()["scene"], 1);
    Set("money", kPlenty);
    Press("GUI.BuildMode");
    EXPECT_TRUE(Refused(Card(1)));
}

}  // namespace
