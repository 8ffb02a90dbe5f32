// The saved-game manager of the map: the layout record "newData" in memory, its tile-grid form,
// the working copies of the research, area and obstacle state, and the placed-buildings list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "game/map/BuildingLooks.h"
#include "game/map/BuildingsScripts.h"
#include "game/persistence/NewPlayerData.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/RecordTextCache.h"

namespace game {

class GameData : public engine::Component {
public:
    // Before every other map manager: the record is read when the scene is built.
    static constexpr int kExecutionOrder = -200;

    static inline engine::Ref<GameData> data;
    // The record has been read or found absent; no save is made before.
    static inline engine::Static<bool> dataLoaded{false};
    static constexpr const char* NEW_SAVE_KEY = persistence::keys::kNewData;
    // A record that cannot be read or played is kept under this prefix and a number.
    static constexpr const char* kUnreadableKeyPrefix = "newData_unreadable_";

    static constexpr int32_t kAreaCount = persistence::NewPlayerData::kAreaCount;
    static constexpr int32_t kTechCount = persistence::NewPlayerData::kTechCount;
    static constexpr int32_t kSize = persistence::ObstacleGrid::kSize;

    // Tile-grid form of the stored layout, indexed by Grid::FlatIndex.
    std::vector<int32_t> buildingPos;
    std::vector<double> buildingLifeTime;
    // Working copies that the research panel, the area unlocker and the obstacle window share.
    std::vector<int32_t> unlockedTechs = std::vector<int32_t>(kTechCount, 0);
    std::vector<int32_t> unlockedAreas = std::vector<int32_t>(kAreaCount, 0);
    persistence::ObstacleGrid obstaclesPositions;
    // Every placed building, in the order it was added.
    BuildingsScripts buildingsScripts;
    // The record last read or written.
    persistence::NewPlayerData newData = persistence::NewPlayerData::Fresh();
    // The key a broken or unplayable record was copied to on this start; empty when it read well.
    std::string unreadableRecordKey;

    void Awake() override;
    void Start() override;
    // While enabled, the listed buildings show their state whenever the map is drawn.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The working copies into the record, and the record into the store (not flushed).
    void NewSave();
    // The normal read, and the read of the first start after a prestige reset.
    void NewLoad();
    void ResetLoad();


private:
    // The stored record, or nothing when none is stored or it cannot be read or played (then kept
    // aside).
    std::optional<persistence::NewPlayerData> ReadStoredRecord();
    void KeepUnreadableRecord(const std::string& error);
    // Arrays of 27 or 31 entries grow to 32, and 32 to 42.
    void GrowOldTechArray();
    engine::Routine TellUnreadableRecord();

    // The record's text of the last save: a save with the same layout rewrites only lifetimes.
    persistence::RecordTextCache savedText_;
    BuildingLooks looks_{buildingsScripts};
};

}  // namespace game
