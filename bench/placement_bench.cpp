// Confirming a thousand placement frames: the longest single frame while the routine builds and
// clears them (paced at about thirty frames per pass, the target is 4 ms a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/StatsManager.h"
#include "game/map/BuildGUI.h"
#include "game/map/BuildingSystem.h"
#include "game/map/Grid.h"
#include "game/scene/ConstructionScene.h"
#include "game/ui/GUI.h"
#include "game/scene/HudBuilder.h"

namespace {

constexpr int kColumns = 40, kRows = 25;  // 1,000 buildable tiles
constexpr int kWindTurbine = 0;

// The economy, the HUD, a block of buildable tiles in view and the construction managers.
struct Scene {
    engine::PreferenceStore prefs;
    engine::Engine engine;
    engine::Camera* camera = nullptr;

    Scene() {
        engine::ResetStatics();
        engine.services().prefs = &prefs;
        engine.services().screen->width = 1080;
        engine.services().screen->height = 1920;
        engine.Batch([&] {
            engine.CreateObject("StatsManager").AddComponent<game::StatsManager>();
            auto* grid = engine.CreateObject("Map").AddComponent<game::Grid>();
            for (int x = 1; x <= kColumns; ++x) {
                for (int y = 1; y <= kRows; ++y) grid->Append({x, y});
            }
            engine::GameObject& cam = engine.CreateObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.transform().SetPosition({kColumns * 16.0f, kRows * 16.0f, -10});
            camera = cam.AddComponent<engine::Camera>();
            camera->orthographicSize = 1200;  // 0.8 pixels per unit: the whole block in view
            cam.AddComponent<engine::TouchCameraController>();
            game::BuildHud(engine);
            game::BuildConstruction(engine);
        });
        Frames(3);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }

    engine::Vec2 ScreenOf(game::Tile t) const {
        const engine::Vec3 s = camera->WorldToScreenPoint(game::Grid::Centre(t));
        return {s.x, s.y};
    }

    // Build mode with the wind turbine, then one drag over every tile of the block.
    void MarkEveryTile() {
        game::StatsManager::Instance->money = 1e9;
        game::Voltmere::GUI::Instance->BuildMode();
        game::BuildGUI::Instance->ChooseBuilding(kWindTurbine);
        engine::Input& input = *engine.services().input;
        input.PointerDown(0, ScreenOf({1, kRows + 1}));  // held outside the block
        Frames(8);
        for (int y = 1; y <= kRows; ++y) {
            for (int x = 1; x <= kColumns; ++x) {
                input.PointerMove(0, ScreenOf({x, y}));
                Frames(1);
            }
        }
        input.PointerUp(0, ScreenOf({kColumns, kRows}));
        Frames(1);
    }
};

double Millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_ConfirmThousandFrames(benchmark::State& state) {
    constexpr int kPassFrames = 30;
    double longestPlacing = 0, longestClearing = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        scene->MarkEveryTile();
        game::BuildingSystem& system = *game::BuildingSystem::Instance;
        if (system.framesDict.size() != size_t(kColumns * kRows)) {
            state.SkipWithError("the drag did not mark every tile");
            return;
        }
        state.ResumeTiming();

        // The confirm press and the frame it lands in count as one frame.
        using Clock = std::chrono::steady_clock;
        frames = 0;
        auto begin = Clock::now();
        engine::PressResult pressed = scene->engine.services().ui->PressById("BuildingSystem.PlaceBuilding");
        if (!pressed.ok) {
            state.SkipWithError(pressed.error.c_str());
            return;
        }
        const game::Voltmere::GUI& gui = *game::Voltmere::GUI::Instance;
        while (gui.buildMode) {
            scene->engine.RunFrame();
            const double ms = Millis(Clock::now() - begin);
            ++frames;
            // The placement pass is the first thirty frames; then the frames are cleared.
            double& longest = frames <= kPassFrames ? longestPlacing : longestClearing;
            longest = std::max(longest, ms);
            begin = Clock::now();
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["longest_placing_frame_ms"] = longestPlacing;
    state.counters["longest_clearing_frame_ms"] = longestClearing;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ConfirmThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
