// A heat plant's links to the generators on the four tiles beside it; the plant explodes without one.
#include "game/production/UniversalPlantManager.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/economy/StatsManager.h"
#include "game/map/Building.h"
#include "game/map/BuildingsPos.h"
#include "game/map/BuildingsScripts.h"
#include "game/map/Grid.h"
#include "game/production/Generator1.h"
#include "game/ui/GUI.h"

namespace game {
namespace {

// Ties a plant to the generators on its east, west, north and south tiles and adds up their heat
// conversion. Start clears the old links and runs CheckPositions, which searches the tiles again
// only if LinksHold finds the remembered table, tile or stamp out of date. RateLinks then
// refreshes the conversions on each check, and a plant left with no generator goes to
// DestroyPlant.
constexpr const char* kGeneratorTag = "Generator";
constexpr std::string_view kSolarPanelName = "SolarPlant_Tile(Clone)";

// Generators are told apart by the template they were placed from.
struct GeneratorKindName {
    std::string_view objectName;
    stats::Generator stats::Catalogue::*record;
};
constexpr GeneratorKindName kGeneratorKinds[] = {
    {"Generator1_Tile(Clone)", &stats::Catalogue::smallGenerator},
    {"Generator2_Tile(Clone)", &stats::Catalogue::mediumGenerator},
    {"Generator3_Tile(Clone)", &stats::Catalogue::bigGenerator},
    {"Generator4_Tile(Clone)", &stats::Catalogue::theBiggestGenerator},
    {"Generator5_Tile(Clone)", &stats::Catalogue::ultraGenerator},
};

// The record of the generator's kind, told apart by its template; null for none.
stats::Generator stats::Catalogue::*RecordOf(const engine::GameObject& generator) {
    for (const auto& kind : kGeneratorKinds) {
        // The whole object name must match, including the "(Clone)" suffix.
        if (generator.name() == kind.objectName) return kind.record;
    }
    // A generator with an unlisted name still counts as a link and keeps the plant standing, but
    // its conversion is rated 0.
    return nullptr;
}

// The generator standing on the tile, if any.
Generator1* GeneratorOn(const BuildingsPos* table, Tile tile) {
    Building* building = table ? table->Get(tile) : nullptr;
    if (!building || building->gameObject().tag() != kGeneratorTag) return nullptr;
    return building->gameObject().GetComponent<Generator1>();
}

}  // namespace

void UniversalPlantManager::Start() {
    generators = {};
    genEffectiveness = {};
    // Serial 0 stands for "not found yet", which makes the check below search the tiles.
    linkTable_ = 0;
    CheckPositions();
}

void UniversalPlantManager::CheckPositions() {
    // Without a parent (a placed building) the local position is the place: no call.
    const engine::Transform& at = gameObject().transform();
    const engine::Vec3 p = at.parent() ? at.position() : at.localPosition();
    const engine::Vec2 standing{p.x, p.y};
    const Tile tile = standing == linkPosition_ ? linkTile_ : Grid::TileOfStanding(standing);
    if (!LinksHold(tile)) FindLinks(tile, standing);
    // This runs even when the links hold, because an upgrade changes a conversion without changing
    // the stamp.
    RateLinks();
    if (generatorsAmount == 0) DestroyPlant();
}

bool UniversalPlantManager::LinksHold(Tile tile) const {
    // The serial tells one table from another and the stamp tells of changes around the tile, so
    // both must match. A tile outside the map never holds and is searched on each check.
    const BuildingsPos* table = BuildingsPos::Current();
    return table && Grid::InMap(tile) && linkTable_ == table->serial() && linkTile_ == tile &&
           linkStamp_ == table->LinkStamp(tile);
}

void UniversalPlantManager::FindLinks(Tile tile, engine::Vec2 standing) {
    const BuildingsPos* table = BuildingsPos::Current();
    // The order must match kEast, kWest, kNorth and kSouth, since the loop index becomes the
    // direction index.
    const Tile neighbours[4] = {
        {tile.x + 1, tile.y}, {tile.x - 1, tile.y}, {tile.x, tile.y + 1}, {tile.x, tile.y - 1}};
    generatorsAmount = 0;
    for (size_t i = 0; i < 4; ++i) {
        Generator1* generator = GeneratorOn(table, neighbours[i]);
        generators[i] = generator;
        linkRecords_[i] = generator ? RecordOf(generator->gameObject()) : nullptr;
        generatorsAmount += generator ? 1 : 0;
    }
    // Table, tile and stamp are stored together as the key that LinksHold compares next time.
    linkTable_ = table ? table->serial() : 0;
    linkTile_ = tile;
    linkPosition_ = standing;
    linkStamp_ = table ? table->LinkStamp(tile) : 0;
}

// The generators' conversions as they are now: upgrades change them without touching the map.
void UniversalPlantManager::RateLinks() {
    const StatsManager* stats = StatsManager::Instance.get();
    sumEffectiveness = 0;
    for (size_t i = 0; i < 4; ++i) {
        genEffectiveness[i] = stats && linkRecords_[i] ? (stats->*linkRecords_[i]).heatConversion : 0;
        // Two generators converting 10 and 20 beside two empty tiles give a sum of 30.
        sumEffectiveness += genEffectiveness[i];
    }
}

void UniversalPlantManager::DestroyPlant() {
    engine::GameObject& plant = gameObject();
    engine().Instantiate(explosion, transform().position());
    // The plant leaves the building list now, while its object lives on for kDestroyDelay seconds.
    if (BuildingsScripts* list = BuildingsScripts::Current()) list->Remove(plant.GetComponent<Building>());
    plant.SetActive(false);
    engine().Destroy(plant, kDestroyDelay);
    StatsManager* stats = StatsManager::Instance.get();
    if (plant.name() == kSolarPanelName && stats && !stats->destroyWarning) {
        // Set before the delay starts, so a second panel lost meanwhile does not raise the warning
        // again.
        stats->destroyWarning = true;
        // The 0.8 second delay is shorter than the 0.9 seconds until removal, so this component
        // still exists when the call is due.
        Invoke("ShowWarningPanel", [this] { ShowWarningPanel(); }, kWarningDelay);
    }
}

void UniversalPlantManager::ShowWarningPanel() {
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    if (engine::Animator* anim = gui ? gui->destroyPanelAnim.get() : nullptr) anim->SetTrigger("Show");
}

}  // namespace game
