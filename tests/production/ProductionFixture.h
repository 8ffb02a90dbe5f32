// A small world for the production tests: the economy manager, the tile table and the building
// list, and buildings instantiated from their templates at tile centres.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "game/economy/StatsManager.h"
#include "game/map/Building.h"
#include "game/map/BuildingLooks.h"
#include "game/map/BuildingsPos.h"
#include "game/map/BuildingsScripts.h"
#include "game/map/Grid.h"
#include "game/production/UnlockedTech.h"
#include "game/scene/BuildingTemplates.h"

namespace game::testing {

// Building-type numbers used by the tests.
enum Kind : int32_t {
    kWindTurbine = 0,
    kOffice1 = 1,
    kSmallResearchCenter = 6,
    kBattery = 8,
    kCoalMine = 9,
    kCoalBurner = 10,
    kGasTank = 11,
    kSmallGenerator = 13,
    kMediumGenerator = 14,
    kBigGenerator = 15,
    kSolarPanel = 21,
    kUltraGenerator = 31,
};

class ProductionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetStatics();
        BuildingsPos::SetCurrent(&pos);
        BuildingsScripts::SetCurrent(&list);
        UnlockedTech::Publish(&unlockedTech);
        RegisterBuildingTemplates(engine);
        stats = engine.CreateObject("StatsManager").AddComponent<StatsManager>();
        engine.RunFrame();  // t = 0: the economy's first frame, its tick starts
    }

    void TearDown() override {
        UnlockedTech::Publish(nullptr);
        BuildingsPos::SetCurrent(nullptr);
        BuildingsScripts::SetCurrent(nullptr);
    }

    // As the placement manager does it: instantiate at the tile centre, register in table and list.
    template <class T = Building>
    T* Place(int32_t kind, Tile tile) {
        engine::GameObject* object = engine.Instantiate(BuildingTemplateName(kind), Grid::Centre(tile));
        EXPECT_NE(object, nullptr) << "template of kind " << kind;
        if (!object) return nullptr;
        Building* building = object->GetComponent<Building>();
        building->SetUp(building->lifetime, kind, tile.x, tile.y);
        pos.Set(tile, building);
        list.Add(building);
        return object->GetComponent<T>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    void Seconds(int s) { Frames(s * 60); }
    // What a draw does first: the buildings show their bars, tints and glows as they are now.
    void Draw() { looks.Pose(engine.clock().time()); }

    bool ExplosionShown() const { return engine.Find("Explosion(Clone)") != nullptr; }

    engine::Engine engine;
    BuildingsPos pos;
    BuildingsScripts list;
    BuildingLooks looks{list};
    std::vector<int32_t> unlockedTech = std::vector<int32_t>(42, 0);
    StatsManager* stats = nullptr;
};

}  // namespace game::testing
