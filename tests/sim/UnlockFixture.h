// A sim session with the moves of a player who buys islands and clears obstacles.
#pragma once

#include <string>
#include <vector>

#include "SimFixture.h"

namespace simkit {

class UnlockSim : public SimFixture {
protected:
    Json State() { return Send(R"({"cmd":"state"})"); }
    Json Map() { return Send(R"({"cmd":"map"})"); }
    Json Text(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}}); }
    void Set(const std::string& field, const Json& value) { Ok({{"cmd", "set"}, {"field", field}, {"value", value}}); }
    void Press(const std::string& id) { Ok({{"cmd", "press"}, {"id", id}}); }
    bool Refused(const std::string& id) { return !Send(Json{{"cmd", "press"}, {"id", id}}.dump())["ok"].get<bool>(); }
    void Frames(int n) { Ok({{"cmd", "frames"}, {"n", n}}); }
    // Ten minutes into a first game the rating prompt pops up; the player closes it, as it keeps
    // the map and the windows from taps.
    void Advance(double seconds) {
        Ok({{"cmd", "advance"}, {"seconds", seconds}});
        if (State()["ratePanelOpen"].get<bool>()) Press("GUI.rateUsPanel.Close");
    }
    void Tap(int x, int y) { Ok({{"cmd", "tap"}, {"tile", {x, y}}}); }
    void LookAt(int x, int y) { Ok({{"cmd", "camera"}, {"center", {32 * x - 16, 32 * y - 16}}}); }

    // Closes the game and starts it again; the offline panel that may greet it is closed, as a
    // player would, since it keeps the map from taps.
    void Restart() {
        Ok({{"cmd", "restart"}});
        Frames(5);
        if (State()["chronoPanelOpen"].get<bool>()) Press("StatsManager.AddChronoData");
        Frames(30);
    }

    // The game goes to the background for a while and comes back; the offline panel is closed.
    void AwayFor(double seconds) {
        Ok({{"cmd", "pause"}});
        Ok({{"cmd", "clock"}, {"advance", seconds}});
        Ok({{"cmd", "resume"}});
        Frames(5);
        if (State()["chronoPanelOpen"].get<bool>()) Press("StatsManager.AddChronoData");
        Frames(30);
    }

    static bool Lists(const Json& tiles, int x, int y) {
        for (const Json& t : tiles) {
            if (t[0] == x && t[1] == y) return true;
        }
        return false;
    }
    Json Obstacle(int x, int y) {
        const Json map = Map();
        for (const Json& o : map["obstacles"]) {
            if (o["tile"][0] == x && o["tile"][1] == y) return o;
        }
        return nullptr;
    }
    // Chooses the wind turbine, lays one frame on the tile and confirms.
    void BuildWindTurbine(int x, int y) {
        Set("money", 100);
        Press("GUI.BuildMode");
        Press("BuildGUI.ChooseBuilding.0");
        Frames(20);
        LookAt(x, y);
        Tap(x, y);
        Press("BuildingSystem.PlaceBuilding");
        Frames(10);
    }
    bool BuildingOn(int x, int y) {
        const Json state = State();
        for (const Json& b : state["buildings"]) {
            if (b["x"] == x && b["y"] == y) return true;
        }
        return false;
    }
};

}  // namespace simkit
