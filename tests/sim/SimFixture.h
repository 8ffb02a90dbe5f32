// A sim session in memory, through the preload scene, and the helpers to talk to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimSession.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/map/Grid.h"

namespace simkit {

using Json = nlohmann::json;

class SimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StartSession();
        Send(R"({"cmd":"frames","n":5})");  // through the preload scene; the menu sets itself up
    }
    // A new game in memory (or as `options` say), before its first frame.
    void StartSession(app::GameOptions options = InMemory()) {
        session = std::make_unique<app::SimSession>(options);
        std::string error;
        ASSERT_TRUE(session->Start(error)) << error;
    }

    static app::GameOptions InMemory() {
        app::GameOptions options;
        options.persistent = false;
        return options;
    }

    Json Send(const std::string& line) { return Json::parse(session->HandleLine(line, ++lineNumber)); }
    // Sends a command that must succeed; its answer.
    Json Ok(const Json& command) {
        const Json a = Send(command.dump());
        EXPECT_TRUE(a["ok"].get<bool>()) << command.dump() << " -> " << a.dump();
        return a;
    }

    engine::Engine& engine() { return session->host().engine(); }

    // Free tiles that a finger can reach: on the screen, clear of the bars and of every control.
    std::vector<game::Tile> ReachableFreeTiles(size_t wanted) {
        const Json map = Send(R"({"cmd":"map"})");
        const engine::Camera* cam = engine::Camera::main();
        engine::UiSystem& ui = *engine().services().ui;
        const engine::Screen& screen = *engine().services().screen;
        std::vector<game::Tile> tiles;
        for (const Json& t : map["free"]) {
            const game::Tile tile{t[0].get<int32_t>(), t[1].get<int32_t>()};
            const engine::Vec3 s = cam->WorldToScreenPoint(game::Grid::Centre(tile));
            const bool clear = s.x > 40 && s.x < float(screen.width - 40) && s.y > 400 && s.y < 1550;
            if (clear && !ui.HitTest({s.x, s.y})) tiles.push_back(tile);
            if (tiles.size() == wanted) break;
        }
        return tiles;
    }

    std::unique_ptr<app::SimSession> session;
    int lineNumber = 0;
};

}  // namespace simkit
