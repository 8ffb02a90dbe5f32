// A small game scene for the placement and build-menu tests: economy, HUD, a block of buildable
// tiles under a far-zoomed camera, and the construction managers; fingers through the real input.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/StatsManager.h"
#include "game/map/BrelTouchManager.h"
#include "game/map/BuildGUI.h"
#include "game/map/Building.h"
#include "game/map/BuildingSystem.h"
#include "game/map/GameData.h"
#include "game/map/Grid.h"
#include "game/scene/ConstructionScene.h"
#include "game/ui/GUI.h"
#include "game/scene/HudBuilder.h"
#include "game/ui/Sound.h"
#include "os/TestSupport.h"

namespace game::testing {

// The game's English texts and a German file with a few of the menu's texts.
struct TestLanguages {
    TestLanguages() {
        testsupport::WriteFile(folder / "languages.json", R"([{"code":"en","name":"English"},{"code":"de","name":"Deutsch"}])");
        testsupport::WriteFile(folder / "en.json", testsupport::ReadFile(std::string(VOLTMERE_ASSETS_DIR) + "/lang/en.json"));
        testsupport::WriteFile(folder / "de.json",
                               R"({"STRING_BUILD_LIFETIME":"Laufzeit","STRING_BUILD_PRODUCESPOWER":"Strom {0}/s",)"
                               R"("STRING_STATS_MAXHEAT":"Hitze max {0}","STRING_BUILD_BUILDCOST":"Baukosten"})");
        std::string error;
        EXPECT_TRUE(store.Open(error)) << error;
        EXPECT_TRUE(store.ChangeLanguage("en"));
    }
    testsupport::TempFolder folder;
    engine::LocalizationStore store{folder.Path()};
};

class ConstructionFixture : public ::testing::Test {
protected:
    // Tiles (1, 1) to (20, 10) are buildable; the camera shows them all, clear of the HUD.
    static constexpr int kColumns = 20, kRows = 10;

    ConstructionFixture() {
        engine::ResetStatics();
        engine.services().prefs = &prefs;
        engine.services().localization = &languages.store;
        engine.services().screen->width = 1080;
        engine.services().screen->height = 1920;
        engine.Batch([&] {
            stats = engine.CreateObject("StatsManager").AddComponent<StatsManager>();
            engine::GameObject& map = engine.CreateObject("Map");
            grid = map.AddComponent<Grid>();
            for (int x = 1; x <= kColumns; ++x) {
                for (int y = 1; y <= kRows; ++y) grid->Append({x, y});
            }
            engine::GameObject& cam = engine.CreateObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.transform().SetPosition({320, 160, -10});
            camera = cam.AddComponent<engine::Camera>();
            camera->orthographicSize = 640;  // 1.5 pixels per unit: a tile is 48 pixels
            controller = cam.AddComponent<engine::TouchCameraController>();
            cam.AddComponent<BrelTouchManager>();
            BuildHud(engine);
            BuildConstruction(engine);
        });
        gui = Voltmere::GUI::Instance.get();
        system = BuildingSystem::Instance.get();
        menu = BuildGUI::Instance.get();
        Frames(3);  // first frames; the menu's figures and prices come two frames after its start
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }

    engine::Input& input() { return *engine.services().input; }
    engine::Vec2 ScreenOf(Tile t) {
        const engine::Vec3 s = camera->WorldToScreenPoint(Grid::Centre(t));
        return {s.x, s.y};
    }
    // As the sim does it: a down frame, then an up frame.
    void Tap(Tile t) {
        input().PointerDown(0, ScreenOf(t));
        Frames(1);
        input().PointerUp(0, ScreenOf(t));
        Frames(1);
    }
    // The finger rests past the hold that starts drag marking.
    void Hold() { Seconds(BuildingSystem::kHoldSeconds + 0.05); }
    // Down on the first tile, held, one tile per frame, then up.
    void Drag(const std::vector<Tile>& tiles) {
        input().PointerDown(0, ScreenOf(tiles.front()));
        Hold();
        for (size_t i = 1; i < tiles.size(); ++i) {
            input().PointerMove(0, ScreenOf(tiles[i]));
            Frames(1);
        }
        input().PointerUp(0, ScreenOf(tiles.back()));
        Frames(1);
    }
    static std::vector<Tile> Row(int y, int fromX, int toX) {
        std::vector<Tile> tiles;
        for (int x = fromX; x <= toX; ++x) tiles.push_back({x, y});
        return tiles;
    }

    bool Press(const std::string& id) {
        const engine::PressResult r = engine.services().ui->PressById(id);
        EXPECT_TRUE(r.ok) << id << ": " << r.error;
        return r.ok;
    }
    // Build mode with a kind chosen, as the menu does it.
    void EnterBuildMode(int32_t kind, double money) {
        stats->money = money;
        gui->BuildMode();
        menu->ChooseBuilding(kind);
        ASSERT_TRUE(gui->buildMode) << "kind " << kind << " with money " << money;
    }
    size_t Placed() const { return game::GameData::data->buildingsScripts.items().size(); }
    int PanelTriggers(const engine::Ref<engine::GameObject>& panel, const std::string& trigger) {
        return panel->GetComponent<engine::Animator>()->TriggerCount(trigger);
    }
    bool PanelShown(const engine::Ref<engine::GameObject>& panel) {
        return panel->GetComponent<engine::Animator>()->panelShown();
    }
    // The clips asked for since the last call.
    std::vector<engine::AudioClipPtr> Sounds() {
        std::vector<engine::PlayRequest> requests;
        engine.services().audio->Drain(requests);
        std::vector<engine::AudioClipPtr> clips;
        for (const auto& r : requests) clips.push_back(r.clip);
        return clips;
    }
    int Count(const std::vector<engine::AudioClipPtr>& clips, const engine::AudioClipPtr& clip) {
        return int(std::count(clips.begin(), clips.end(), clip));
    }

    TestLanguages languages;
    engine::PreferenceStore prefs;
    engine::Engine engine;
    StatsManager* stats = nullptr;
    Grid* grid = nullptr;
    engine::Camera* camera = nullptr;
    engine::TouchCameraController* controller = nullptr;
    Voltmere::GUI* gui = nullptr;
    BuildingSystem* system = nullptr;
    BuildGUI* menu = nullptr;
};

}  // namespace game::testing
