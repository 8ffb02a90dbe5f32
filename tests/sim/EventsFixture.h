// A new game through the sim with the helpers the advertising and event tests share: the
// advertising stand-ins' settings, research flags, and the octopus reached through its panel.
#pragma once

#include <string>

#include "SimFixture.h"

namespace simkit {

class EventsFixture : public SimFixture {
protected:
    // No frame yet: the networks' settings given first are those of the start.
    void SetUp() override { StartSession(); }

    Json State() { return Send(R"({"cmd":"state"})"); }
    void Frames(int n) { Ok({{"cmd", "frames"}, {"n", n}}); }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    // Runs on to game time `t` (seconds since the start).
    void AdvanceTo(double t) { Advance(t - State()["time"].get<double>()); }
    void Set(const std::string& field, const Json& value) { Ok({{"cmd", "set"}, {"field", field}, {"value", value}}); }
    // Researches technology 2 (the octopus's) in the research panel, as a player would, once the
    // game scene is there; it costs 500 research points, given for it.
    void ResearchOctopus() {
        Frames(5);
        Set("researchPoints", 500);
        Press("GUI.ResearchPanel");
        Press("ResearchGUI.UnlockTech.2");
        Press("GUI.researchPanel.Close");
        Frames(30);
    }
    void Ads(Json settings) {
        settings["cmd"] = "ads";
        Ok(settings);
    }
    bool Pressed(const std::string& id) { return Send(Json({{"cmd", "press"}, {"id", id}}).dump())["ok"].get<bool>(); }
    void Press(const std::string& id) { EXPECT_TRUE(Pressed(id)) << id; }
    std::string Text(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}})["text"].get<std::string>(); }
    bool Visible(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}})["visible"].get<bool>(); }
    std::string Message() { return State()["message"]["text"].get<std::string>(); }

    // Technology 2 shows the octopus; its panel is then one press away.
    void OpenOctopus() {
        ResearchOctopus();
        Advance(1.1);
        Press("Octopus.ShowOffer");
        Frames(30);
    }
};

}  // namespace simkit
