// The fixture of the upgrade and research tests: a new game whose panels have set up their
// texts, and the commands a player's buys need.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/progression/ResearchGUI.h"

namespace simkit {

class ProgressionSim : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        Frames(60);  // the upgrade panel's texts are set up after 0.75 s
    }
    nlohmann::json State() { return Send(R"({"cmd":"state"})"); }
    void Set(const std::string& field, double value) { Ok({{"cmd", "set"}, {"field", field}, {"value", value}}); }
    void Research(int index) { Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", index}, {"value", 1}}); }
    void Frames(int n) { Ok({{"cmd", "frames"}, {"n", n}}); }
    nlohmann::json Press(const std::string& id) { return Send(nlohmann::json{{"cmd", "press"}, {"id", id}}.dump()); }
    std::string Text(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}})["text"].get<std::string>(); }
    nlohmann::json Record(const std::string& key) { return State()["catalogue"][key]; }

    // The research buttons listed now, in panel order.
    std::vector<int> ResearchButtons() {
        std::vector<int> techs;
        for (const auto& b : game::ResearchGUI::Instance->buttons) {
            const std::string name = b->gameObject().name();
            techs.push_back(std::stoi(name.substr(name.rfind('.') + 1)));
        }
        return techs;
    }
};

}  // namespace simkit
