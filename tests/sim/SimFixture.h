// A sim session in memory, through the preload scene, and the helpers to talk to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/SimSession.h"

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

    std::unique_ptr<app::SimSession> session;
    int lineNumber = 0;
};

}  // namespace simkit
