// The game's side of the save scheduler.
#include "game/scene/SaveShares.h"

#include "engine/log/Log.h"
#include "game/economy/StatsManager.h"
#include "game/map/BuildingSystem.h"
#include "game/map/GameData.h"
#include "game/map/RemoveObstaclesWindow.h"
#include "game/persistence/SavingScript.h"
#include "game/progression/ResearchGUI.h"
#include "game/ui/GUI.h"
#include "game/ui/GainChart.h"

namespace game {
namespace {

bool GameLoaded() { return StatsManager::STATS_LOADED && BuildingSystem::BUILDINGS_SYSTEM_LOADED; }

// The research panel copies its state into the record's working copy.
void SaveResearch() {
    if (ResearchGUI* research = ResearchGUI::Instance.get()) research->Save();
}

// The obstacle grid into the record's working copy.
void SaveObstacles() {
    if (RemoveObstaclesWindow* window = RemoveObstaclesWindow::Instance.get()) window->Save();
}

void SaveLayout() {
    if (BuildingSystem* system = BuildingSystem::Instance.get()) system->Save();
}

// The economy keys, then the statistics chart's samples beside them.
void SaveEconomy() {
    if (StatsManager* stats = StatsManager::Instance.get()) stats->SaveData();
    if (GainChart* chart = GainChart::Instance.get()) chart->Save();
}

// The time away is credited and shown, unless the offline panel is not due or its doubling
// is still being watched.
void ComeBack() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    stats->LoadTime();
    Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    if (!stats->OfflinePanelDue() || (gui && gui->DoubleOfflineIncomeActive)) return;
    engine::Log::Info("Time Load Pause");
    stats->LoadData();
    if (gui) gui->OpenChronoPanel();
}

}  // namespace

void WireSaveShares(SavingScript& saving) {
    saving.game = {
        .loaded = GameLoaded,
        .layoutLoaded = [] { return bool(GameData::dataLoaded); },
        .saveResearch = SaveResearch,
        .saveObstacles = SaveObstacles,
        .saveLayout = SaveLayout,
        .saveEconomy = SaveEconomy,
        .comeBack = ComeBack,
    };
}

}  // namespace game
