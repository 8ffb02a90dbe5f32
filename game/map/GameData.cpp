// The saved-game manager of the map: reading and writing the layout record.
#include "game/map/GameData.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRegistry.h"
#include "game/map/Grid.h"
#include "game/map/LayoutCheck.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/Serializer.h"
#include "game/ui/GUI.h"
#include "game/ui/Localized.h"

namespace game {
namespace {

// Loads the layout record when the scene is built and spreads it over working copies. Awake sizes
// the tile arrays, then picks the read by the prestige flag: NewLoad takes over the whole record,
// ResetLoad only the obstacles and the last area. Both go through ReadStoredRecord, which copies
// unreadable text aside, and Start then schedules the message about it. NewSave runs the other
// way, putting the working copies into newData before writing it to the store.
constexpr int32_t kPrestigeLoad = 1;
// Shown once the HUD is up, so the message is not hidden by its own start.
constexpr double kMessageDelay = 1.0;

}  // namespace

void GameData::Awake() {
    data = this;
    BuildingsScripts::SetCurrent(&buildingsScripts);
    // Sized before either load, since NewLoad writes into these arrays by flat index; tiles the
    // record does not mention keep -1 and 0.
    buildingPos.assign(size_t(kSize) * kSize, -1);
    buildingLifeTime.assign(size_t(kSize) * kSize, 0.0);
    obstaclesPositions.Cells().assign(size_t(kSize) * kSize, -1);
    const engine::PreferenceStore* prefs = engine().services().prefs;
    if (prefs && prefs->GetInt(persistence::keys::kPrestidgeLoad, 0) == kPrestigeLoad) {
        ResetLoad();
    } else {
        NewLoad();
    }
}

void GameData::Start() {
    if (!unreadableRecordKey.empty()) StartRoutine(TellUnreadableRecord());
}

void GameData::OnEnable() { engine().services().sprites->AddMotion(&looks_); }

void GameData::OnDisable() { engine().services().sprites->RemoveMotion(&looks_); }

void GameData::OnDestroy() {
    // Another manager may have registered itself by now, so each global is cleared only while it
    // still points here.
    if (BuildingsScripts::Current() == &buildingsScripts) BuildingsScripts::SetCurrent(nullptr);
    if (data.get() == this) data = nullptr;
}

std::optional<persistence::NewPlayerData> GameData::ReadStoredRecord() {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    if (!prefs) return std::nullopt;
    PrefsSerializer::LoadResult loaded = PrefsSerializer::Serializer::LoadfromPreferences(*prefs, NEW_SAVE_KEY);
    switch (loaded.status) {
        case PrefsSerializer::LoadStatus::Absent: return std::nullopt;
        case PrefsSerializer::LoadStatus::Loaded: {
            // A record the list restore cannot place (perhaps from an older version) is kept
            // aside like a broken one, so the game can go on and save.
            const std::string unplayable = UnplayableLayout(*loaded.record);
            if (unplayable.empty()) return std::move(loaded.record);
            KeepUnreadableRecord(unplayable);
            break;
        }
        case PrefsSerializer::LoadStatus::NoObject: KeepUnreadableRecord("it holds no record"); break;
        case PrefsSerializer::LoadStatus::WrongType: KeepUnreadableRecord("it holds another kind of record"); break;
        case PrefsSerializer::LoadStatus::Broken: KeepUnreadableRecord(loaded.error); break;
    }
    return std::nullopt;
}

void GameData::KeepUnreadableRecord(const std::string& error) {
    // Copied aside before anything else can write the key: the next save stores the map as it
    // is now, and the broken text stays for a player or a tool to recover.
    engine::PreferenceStore& prefs = *engine().services().prefs;
    int n = 1;
    while (prefs.HasKey(kUnreadableKeyPrefix + std::to_string(n))) ++n;
    unreadableRecordKey = kUnreadableKeyPrefix + std::to_string(n);
    prefs.SetString(unreadableRecordKey, prefs.GetString(NEW_SAVE_KEY));
    engine::Log::Error("layout record \"{}\" cannot be used ({}); kept as \"{}\"", NEW_SAVE_KEY, error,
                       unreadableRecordKey);
}

engine::Routine GameData::TellUnreadableRecord() {
    co_await engine::Wait(kMessageDelay);
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) {
        StartRoutine(gui->ShowMessage(LocalizedUpper(engine(), "STRING_MESSAGES_SAVE_UNREADABLE")));
    }
}

void GameData::NewLoad() {
    if (std::optional<persistence::NewPlayerData> stored = ReadStoredRecord()) {
        newData = std::move(*stored);
        for (const persistence::BuildingSerializable& b : newData.buildingsSerializable) {
            const Tile tile{b.x, b.y};
            buildingPos[Grid::FlatIndex(tile)] = b.buildingType;
            buildingLifeTime[Grid::FlatIndex(tile)] = b.lifetime;
        }
        unlockedTechs = newData.unlockedTechs;
        unlockedAreas = newData.unlockedAreas;
        if (newData.obstaclesPositions) obstaclesPositions = *newData.obstaclesPositions;
    }
    dataLoaded = true;
    GrowOldTechArray();
}

void GameData::ResetLoad() {
    // The stored buildings and research are not taken over, so newData keeps its fresh values for
    // them and the tile arrays stay at -1 and 0.
    if (std::optional<persistence::NewPlayerData> stored = ReadStoredRecord()) {
        if (stored->obstaclesPositions) obstaclesPositions = *stored->obstaclesPositions;
        newData.obstaclesPositions = obstaclesPositions;
        // Areas 0 to 7 are bought again after a reset; the special area keeps its state.
        std::vector<int32_t> areas(kAreaCount, 0);
        // A record with a shorter area array leaves the special area at 0 as well.
        if (stored->unlockedAreas.size() >= size_t(kAreaCount)) areas[kAreaCount - 1] = stored->unlockedAreas[kAreaCount - 1];
        unlockedAreas = areas;
        newData.unlockedAreas = areas;
    }
    dataLoaded = true;
    GrowOldTechArray();
}

void GameData::GrowOldTechArray() {
    // The two steps chain: 27 entries become 32 here and 42 on the next line, the added ones 0.
    // Other sizes stay as they are.
    if (unlockedTechs.size() == 27 || unlockedTechs.size() == 31) unlockedTechs.resize(32, 0);
    if (unlockedTechs.size() == 32) unlockedTechs.resize(size_t(kTechCount), 0);
}

void GameData::NewSave() {
    engine::PreferenceStore* prefs = engine().services().prefs;
    // Buildings are not gathered here: newData.buildingsSerializable is written as it stands, so a
    // changed layout must be in it before this call.
    newData.unlockedTechs = unlockedTechs;
    newData.unlockedAreas = unlockedAreas;
    newData.obstaclesPositions = obstaclesPositions;
    if (prefs) PrefsSerializer::Serializer::SavetoPreferences(*prefs, NEW_SAVE_KEY, newData, savedText_);
}

}  // namespace game
