// One row per building kind: everything the subsystems need to tell the kinds apart, by
// building-type number.
#pragma once

#include <array>
#include <cstdint>

#include "game/economy/Catalogue.h"
#include "game/persistence/NewPlayerData.h"

namespace game {

inline constexpr int32_t kBuildingTypeCount = persistence::kKindCount;
inline constexpr int32_t kTechnologyCount = 42;
inline constexpr int32_t kNoTechnology = -1;

enum class KindFamily { WindTurbine, HeatPlant, Generator, Office, ResearchCenter, Battery, ResourcesProducer };

// What a build-menu card says and which of the kind's figures it shows.
enum class CardDesc { None, Power, Heat, Sells, Research, Converts, Capacity };
// The card's second line: the lifetime of a plant, the heat a generator holds.
enum class CardFigure { None, LifeTime, MaxHeat };

struct BuildCard {
    int32_t position;  // place in the menu, in the order a player meets the kinds; -1: not offered
    const char* descName;  // the menu's field names, and so the texts' ids; null where none
    CardDesc desc;
    const char* figureName;
    CardFigure figure;
};

// A technology: its index, its price (money for technology 1, research points otherwise) and the
// field of the research panel that shows the price.
struct Technology {
    int32_t index = kNoTechnology;
    double price = 0;
    const char* priceText = nullptr;
};

// One line of the upgrade panel: the handler its button calls (and so its id), its price and
// level texts. A null handler: the kind has no such line (families upgrade on their first record).
struct UpgradeLine {
    const char* handler = nullptr;
    const char* priceText = nullptr;
    const char* lvlText = nullptr;
};

struct BuildingKind {
    using Reader = stats::BuildingType* (*)(stats::Catalogue&);

    int32_t buildingType;
    const char* templateName;
    const char* sprite;
    Reader record;
    KindFamily family;
    const char* titleKey;   // the kind's name
    Technology technology;  // makes it buildable; none for the wind turbine, generators, mine, tank
    Technology manager;     // renews its expired plants automatically; plants only
    BuildCard card;
    int32_t upgradePosition;  // place of its lines in the upgrade panel; -1: none
    UpgradeLine production, lifetime;
};

// In building-type order.
const std::array<BuildingKind, kBuildingTypeCount>& BuildingKinds();
// Null outside 0 … 33.
const BuildingKind* Kind(int32_t buildingType);
// Template names by building-type number (`buildingTemplates` of the placement manager); null
// outside 0 … 33.
const char* BuildingTemplateName(int32_t buildingType);
// The kind's catalogue record; null outside 0 … 33.
stats::BuildingType* KindRecord(stats::Catalogue& catalogue, int32_t buildingType);
const stats::BuildingType* KindRecord(const stats::Catalogue& catalogue, int32_t buildingType);

}  // namespace game
