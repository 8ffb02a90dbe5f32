// The catalogue record of a building kind, looked up by its building-type number.
#include "game/map/KindRecord.h"

#include <array>

namespace game {
namespace {

using stats::Catalogue;

// One accessor per building-type number; the records differ in type, so a member pointer table
// cannot hold them all.
template <auto Record>
const stats::BuildingType* Read(const Catalogue& c) {
    // Takes the member's address inside the caller's catalogue and converts it to the shared base
    // pointer. Nothing is copied, so the result stays valid only as long as that catalogue does.
    return &(c.*Record);
}

using Reader = const stats::BuildingType* (*)(const Catalogue&);

// The position in this list is the building-type number, so an entry inserted or moved in the
// middle would renumber the ones after it. Add new kinds at the end and raise the array size with
// them: a size larger than the list would leave null readers that KindRecord would then call. The
// offices are not in one run: office6 is 22 and office8 is 32.
constexpr std::array<Reader, 34> kReaders = {
    Read<&Catalogue::windTurbine>,              // 0
    Read<&Catalogue::office1>,                  // 1
    Read<&Catalogue::office2>,                  // 2
    Read<&Catalogue::office3>,                  // 3
    Read<&Catalogue::office4>,                  // 4
    Read<&Catalogue::office5>,                  // 5
    Read<&Catalogue::smallResearchCenter>,      // 6
    Read<&Catalogue::bigResearchCenter>,        // 7
    Read<&Catalogue::battery>,                  // 8
    Read<&Catalogue::coalMine>,                 // 9
    Read<&Catalogue::coalBurner>,               // 10
    Read<&Catalogue::gasTank>,                  // 11
    Read<&Catalogue::gasBurner>,                // 12
    Read<&Catalogue::smallGenerator>,           // 13
    Read<&Catalogue::mediumGenerator>,          // 14
    Read<&Catalogue::bigGenerator>,             // 15
    Read<&Catalogue::nuclearReactor>,           // 16
    Read<&Catalogue::thermoNuclear>,            // 17
    Read<&Catalogue::fusionReactor>,            // 18
    Read<&Catalogue::tokamak>,                  // 19
    Read<&Catalogue::stellarator>,              // 20
    Read<&Catalogue::solarPanel>,               // 21
    Read<&Catalogue::office6>,                  // 22
    Read<&Catalogue::office7>,                  // 23
    Read<&Catalogue::theBiggestGenerator>,      // 24
    Read<&Catalogue::ufoReactor>,               // 25
    Read<&Catalogue::arcReactor>,               // 26
    Read<&Catalogue::theBiggestResearchCenter>, // 27
    Read<&Catalogue::cosmicRadiationReactor>,   // 28
    Read<&Catalogue::geoThermalReactor>,        // 29
    Read<&Catalogue::teslaReactor>,             // 30
    Read<&Catalogue::ultraGenerator>,           // 31
    Read<&Catalogue::office8>,                  // 32
    Read<&Catalogue::darkEnergyReactor>,        // 33
};

}  // namespace

// For example, 22 returns the address of catalogue.office6, while -1 and 34 both return null.
const stats::BuildingType* KindRecord(const Catalogue& catalogue, int32_t buildingType) {
    // The negative test has to come before the cast to size_t below, which would turn -1 into a
    // huge index.
    if (buildingType < 0 || buildingType >= int32_t(kReaders.size())) return nullptr;
    return kReaders[size_t(buildingType)](catalogue);
}

}  // namespace game
